#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The pieces an evaluation's script is made of: the library, ";", the
// prelude (empty in Simple Mode) and the expression.
struct ScriptPieces {
    std::u16string_view library;
    std::u16string_view prelude;
    std::u16string_view expression;
};

enum class ScriptPiece { Library, Expression };

// A place in the text of a piece: the offset of the character there, or of
// the end of its line where the place lies past that end. `length` is that
// of the name found there, 0 where there is none.
struct PiecePlace {
    ScriptPiece piece;
    std::size_t offset;
    std::size_t length = 0;

    bool operator==(const PiecePlace&) const = default;
};

// The "@line:column" that a failure's description names first after its
// first line: the innermost call of its trace, or where a syntax error
// stands. Lines and columns count from 1.
std::optional<std::pair<std::size_t, std::size_t>>
EDIT_DescribedPlace(std::u16string_view description);

// Where the place that the description names falls in the library or the
// expression. Nothing for a place in the ";" or the prelude, or where the
// description names none. A place past the end of a line, or below the last
// line, stands at the end of that line or of the script. Lines and columns
// are counted as the engine counts them: CR LF, CR, LF, U+2028 and U+2029
// end a line, and a column is a code point.
// The engine names the start of a statement where a name in it is not
// defined, not yet initialized or not a function. Where the description
// names one, the place is the first whole occurrence of that name (or of the
// expression called) on the same line that runs through or follows the
// named place: outside strings and comments, and not a property after ".".
std::optional<PiecePlace> EDIT_FailurePlace(std::u16string_view description,
                                            const ScriptPieces& pieces);
