#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The kinds of text that highlighting sets apart; all else stays plain.
enum class TokenKind { Keyword, Number, String, Template, Comment, RegExp, SweepVariable };

struct Token {
    TokenKind kind;
    std::size_t start;
    std::size_t length;

    bool operator==(const Token&) const = default;
};

// What a line leaves open for the next: 0 for plain code. Other values stand
// for a block comment or a template literal, and are only for handing on.
using LineState = int;

struct LineTokens {
    std::vector<Token> tokens; // in the order of the text
    LineState end = 0;
};

// The JavaScript tokens of one line that highlighting colours, the line
// beginning in the state the line before left. x and y are sweep variables
// where `sweepVariables` is set, unless they name a property (after ".").
// A slash starts a regular expression where a value is expected and the
// expression closes on the line; it divides otherwise.
LineTokens EDIT_LineTokens(std::u16string_view line, LineState start, bool sweepVariables);

// Whether the word is reserved (await, let, static and yield included) or is
// one of the literals true, false and null: never a name of a script's own.
bool EDIT_IsReservedWord(std::u16string_view word);

// Whether the character may be part of a name: letters, digits, _, $, an
// escape's backslash, and every character beyond ASCII that is not white
// space.
bool EDIT_IsNameChar(char16_t c);
