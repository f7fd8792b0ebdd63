#include "failure_place.h"

#include <cstdint>
#include <string>

namespace {

// The trace's lines and a syntax error's place end in "@line:column".
std::optional<std::pair<std::size_t, std::size_t>> PlaceAtEnd(std::u16string_view line) {
    const std::size_t colon = line.rfind(u':');
    const std::size_t at = line.rfind(u'@', colon);
    if (colon == std::u16string_view::npos || at == std::u16string_view::npos)
        return std::nullopt;
    const auto number = [](std::u16string_view digits) -> std::optional<std::size_t> {
        if (digits.empty() || digits.size() > 9)
            return std::nullopt;
        std::size_t n = 0;
        for (const char16_t c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const auto lineNumber = number(line.substr(at + 1, colon - at - 1));
    const auto column = number(line.substr(colon + 1));
    if (!lineNumber || !column)
        return std::nullopt;
    return std::pair{*lineNumber, *column};
}

// Whether the character at i ends a line; the CR of CR LF does not, its LF does.
bool EndsLine(std::u16string_view text, std::size_t i) {
    switch (text[i]) {
    case u'\r':
        return i + 1 == text.size() || text[i + 1] != u'\n';
    case u'\n':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

// The second half of a code point written as two UTF-16 units.
bool ContinuesCodePoint(std::u16string_view text, std::size_t i) {
    return text[i] >= 0xDC00 && text[i] <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 &&
           text[i - 1] <= 0xDBFF;
}

// The offset of (line, column) in text, or of the end of that line when the
// column lies past it; the end of the text below its last line.
std::size_t OffsetOf(std::u16string_view text, std::size_t line, std::size_t column) {
    std::size_t atLine = 1;
    std::size_t atColumn = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ContinuesCodePoint(text, i))
            continue;
        const bool lineBreak = text[i] == u'\r' || EndsLine(text, i);
        if (atLine == line && (atColumn == column || lineBreak))
            return i;
        if (EndsLine(text, i)) {
            ++atLine;
            atColumn = 1;
        } else if (!lineBreak) {
            ++atColumn;
        }
    }
    return text.size();
}

} // namespace

std::optional<std::pair<std::size_t, std::size_t>>
EDIT_DescribedPlace(std::u16string_view description) {
    std::size_t start = description.find(u'\n');
    while (start != std::u16string_view::npos) {
        const std::size_t end = description.find(u'\n', start + 1);
        const std::u16string_view line =
            description.substr(start + 1, end == std::u16string_view::npos ? end : end - start - 1);
        if (const auto place = PlaceAtEnd(line))
            return place;
        start = end;
    }
    return std::nullopt;
}

std::optional<PiecePlace> EDIT_FailurePlace(std::u16string_view description,
                                            const ScriptPieces& pieces) {
    const auto place = EDIT_DescribedPlace(description);
    if (!place || place->first == 0)
        return std::nullopt;
    std::u16string script;
    script.reserve(pieces.library.size() + 1 + pieces.prelude.size() + pieces.expression.size());
    script.append(pieces.library).append(u";").append(pieces.prelude).append(pieces.expression);
    const std::size_t offset = OffsetOf(script, place->first, place->second);
    if (offset < pieces.library.size())
        return PiecePlace{ScriptPiece::Library, offset};
    const std::size_t expressionStart = pieces.library.size() + 1 + pieces.prelude.size();
    if (offset < expressionStart)
        return std::nullopt;
    return PiecePlace{ScriptPiece::Expression, offset - expressionStart};
}
