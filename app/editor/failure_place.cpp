#include "failure_place.h"
#include "js_tokens.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;

// How the engine words a failure that names what it did not find: the text
// before the name and after it, the whole of the description's first line.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 3> NAMING_WORDS = {{
    {u"ReferenceError: "sv, u" is not defined"sv},
    {u"ReferenceError: can't access lexical declaration '"sv, u"' before initialization"sv},
    {u"TypeError: "sv, u" is not a function"sv},
}};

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

// The name, or the expression called, that the description's first line
// says is missing; empty where it names none.
std::u16string_view NamedText(std::u16string_view description) {
    const std::u16string_view first = description.substr(0, description.find(u'\n'));
    for (const auto& [before, after] : NAMING_WORDS) {
        if (first.size() > before.size() + after.size() && first.starts_with(before) &&
            first.ends_with(after))
            return first.substr(before.size(), first.size() - before.size() - after.size());
    }
    return {};
}

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

// Not part of a longer name, nor a property's name after "." or "?." (a
// spread's "..." goes before a value).
bool StandsAlone(std::u16string_view line, std::size_t start, std::u16string_view named) {
    const std::size_t end = start + named.size();
    if (EDIT_IsNameChar(named.back()) && end < line.size() && EDIT_IsNameChar(line[end]))
        return false;
    if (!EDIT_IsNameChar(named.front()))
        return true;
    if (start > 0 && EDIT_IsNameChar(line[start - 1]))
        return false;
    std::size_t before = start;
    while (before > 0 && (line[before - 1] == u' ' || line[before - 1] == u'\t'))
        --before;
    const bool afterDot = before > 0 && line[before - 1] == u'.';
    const bool spread = before >= 3 && line.substr(before - 3, 3) == u"..."sv;
    return !afterDot || spread;
}

// Whether the character at `at` lies within a string, template text, comment
// or regular expression, past its first character.
bool InsideLiteral(const std::vector<Token>& tokens, std::size_t at) {
    return std::any_of(tokens.begin(), tokens.end(), [at](const Token& token) {
        const bool literal = token.kind == TokenKind::String || token.kind == TokenKind::Template ||
                             token.kind == TokenKind::Comment || token.kind == TokenKind::RegExp;
        return literal && token.start < at && at < token.start + token.length;
    });
}

// The first whole occurrence of `named` in the line of `text` that holds
// `place`, among those that end past it. Lines are scanned from the first
// for what each leaves open to the next: a comment, a template.
std::optional<std::size_t> FindNamed(std::u16string_view text, std::size_t place,
                                     std::u16string_view named) {
    LineState state = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        const std::u16string_view line = text.substr(start, end - start);
        const LineTokens tokens = EDIT_LineTokens(line, state, false);
        if (place <= end) {
            const std::size_t at = place - start;
            std::size_t k = line.find(named, at < named.size() ? 0 : at - named.size() + 1);
            for (; k != std::u16string_view::npos; k = line.find(named, k + 1)) {
                if (StandsAlone(line, k, named) && !InsideLiteral(tokens.tokens, k))
                    return start + k;
            }
            return std::nullopt;
        }
        state = tokens.end;
        start = end + (text.substr(end, 2) == u"\r\n"sv ? 2 : 1);
    }
}

// The place itself, or the name the description names found there.
PiecePlace NamedPlace(ScriptPiece piece, std::u16string_view text, std::size_t offset,
                      std::u16string_view description) {
    const std::u16string_view named = NamedText(description);
    if (!named.empty()) {
        if (const auto found = FindNamed(text, offset, named))
            return PiecePlace{piece, *found, named.size()};
    }
    return PiecePlace{piece, offset};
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
        return NamedPlace(ScriptPiece::Library, pieces.library, offset, description);
    const std::size_t expressionStart = pieces.library.size() + 1 + pieces.prelude.size();
    if (offset < expressionStart)
        return std::nullopt;
    return NamedPlace(ScriptPiece::Expression, pieces.expression, offset - expressionStart,
                      description);
}
