/*
 * Joins a template's pieces with what stands in its holes: the fills for a full text, padded names
 * for a text to compile. Offsets refer to the compiled text with names of the shortest length, and
 * FormAt moves them for longer fills. Full reads pieces_, while compiled texts and offsets come
 * from compiledPieces_, a copy in which MakeRoom may move one blank. Once MakeRoom succeeds, the
 * form it gives has to replace the one passed in.
 */
#include "TemplateText.h"

#include "UnguessableName.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace JsEvaluator::detail {

namespace {

// The letters the holes' names start with, which no piece may contain.
constexpr std::array<char16_t, 4> MARKS{u'\u02B0', u'\u02B2', u'\u02B4', u'\u02B6'};
// Words through which a script could see places in its text.
constexpr std::array<std::u16string_view, 3> PLACE_WORDS{u"stack", u"lineNumber", u"columnNumber"};
// A tagged template gets the same strings object at every run of one
// compiled script, but a new one from every full text.
constexpr char16_t TEMPLATE_QUOTE = u'`';

// The names of the holes. No script can learn them, so they stay the same
// from template to template, and so do the compiled scripts.
const std::u16string& HoleName(std::size_t hole) {
    static const std::array<std::u16string, MARKS.size()> names = [] {
        std::array<std::u16string, MARKS.size()> made;
        for (std::size_t k = 0; k < MARKS.size(); ++k)
            made[k] = UnguessableName(MARKS[k], TemplateText::SHORTEST);
        return made;
    }();
    // Throws std::out_of_range from the fifth hole on, so Nameable has to hold before names are
    // asked for.
    return names.at(hole);
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Skips digits from `at`; gives how many.
std::size_t Digits(std::u16string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at - start;
}

} // namespace

bool IsNumericLiteral(std::u16string_view text) {
    std::size_t at = text.starts_with(u'-') ? 1 : 0;
    // Digits may stand on either side of the point, but one is needed: "-.5e3" and "5." pass, "-"
    // and "." do not. A leading plus, blanks and forms such as "0x10" fail, as the whole text must
    // be used up.
    std::size_t digits = Digits(text, at);
    if (at < text.size() && text[at] == u'.') {
        ++at;
        digits += Digits(text, at);
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        if (Digits(text, at) == 0)
            return false;
    }
    return at == text.size();
}

TemplateText::TemplateText(std::vector<std::u16string> pieces)
    : pieces_(std::move(pieces)), compiledPieces_(pieces_) {
    // Holes() subtracts one from the number of pieces, which would wrap around for an empty list.
    if (pieces_.empty())
        throw std::invalid_argument("a template has at least one piece");
}

bool TemplateText::Nameable() const {
    return Holes() <= MARKS.size();
}

bool TemplateText::MayReveal() const {
    // A plain substring search that errs towards yes: "haystack" counts as "stack", and so does a
    // word inside a string or comment.
    return std::any_of(pieces_.begin(), pieces_.end(), [](const std::u16string& piece) {
        return std::any_of(PLACE_WORDS.begin(), PLACE_WORDS.end(),
                           [&](std::u16string_view word) {
                               return piece.find(word) != std::u16string::npos;
                           }) ||
               piece.find(TEMPLATE_QUOTE) != std::u16string::npos ||
               piece.find_first_of(std::u16string_view(MARKS.data(), MARKS.size())) !=
                   std::u16string::npos;
    });
}

bool TemplateText::MayHoldLiterals() const {
    return std::any_of(pieces_.begin(), pieces_.end(), [](const std::u16string& piece) {
        return piece.find_first_of(u"[{") != std::u16string::npos;
    });
}

std::u16string TemplateText::Full(std::span<const HoleFill> fills) const {
    std::u16string text = pieces_[0];
    for (std::size_t k = 0; k < Holes(); ++k) {
        text += fills[k].text;
        text += pieces_[k + 1];
    }
    return text;
}

std::vector<std::u16string> TemplateText::Names(std::span<const std::size_t> lengths) const {
    std::vector<std::u16string> names;
    for (std::size_t k = 0; k < Holes(); ++k) {
        const std::u16string& name = HoleName(k);
        // A length of 15 gives a name of 12 followed by three underscores. The subtraction is
        // unsigned, so no length may be below that of the name.
        names.push_back(name + std::u16string(lengths[k] - name.size(), u'_'));
    }
    return names;
}

std::u16string TemplateText::Compiled(std::span<const std::size_t> lengths) const {
    const std::vector<std::u16string> names = Names(lengths);
    std::u16string text = compiledPieces_[0];
    for (std::size_t k = 0; k < Holes(); ++k)
        text += names[k] + compiledPieces_[k + 1];
    return text;
}

std::vector<std::size_t> TemplateText::HoleOffsets() const {
    std::vector<std::size_t> offsets;
    std::size_t at = 0;
    for (std::size_t k = 0; k < Holes(); ++k) {
        // With the pieces "a=", "+" and "" the holes start at 2 and at 2 + 12 + 1 = 15.
        at += compiledPieces_[k].size();
        offsets.push_back(at);
        at += SHORTEST;
    }
    return offsets;
}

std::u16string TemplateText::Before(std::size_t hole) const {
    std::u16string text;
    for (std::size_t k = 0; k < hole; ++k)
        text += compiledPieces_[k] + HoleName(k);
    return text + compiledPieces_[hole];
}

std::pair<std::size_t, std::size_t> TemplateText::PieceAt(std::size_t offset) const {
    std::size_t at = 0;
    for (std::size_t k = 0; k < compiledPieces_.size(); ++k) {
        // An offset at the very end of a piece belongs to that piece, though a hole may start
        // there. With the pieces "a=" and ";b", 2 gives {0, 2} and 14 gives {1, 0}, while 3 to 13
        // lie inside the name and throw, as does anything past the end.
        if (offset <= at + compiledPieces_[k].size())
            return {k, offset - at};
        at += compiledPieces_[k].size() + SHORTEST;
        if (offset < at)
            break;
    }
    throw std::out_of_range("an offset inside a hole's name");
}

std::optional<GlobalForm> TemplateText::MakeRoom(const GlobalForm& form,
                                                 std::pair<std::size_t, std::size_t> holeVar) {
    // The form must have a last expression; it is read without a check.
    const std::size_t last = form.lastExpression->first;
    const auto [start, end] = holeVar;
    // The statement's `;` stands right before the expression.
    if (end + 1 != last || start == 0)
        return std::nullopt;
    const auto [endPiece, endAt] = PieceAt(end);
    // The place may be the end of its piece, where a hole or nothing follows, so the size is
    // checked before the character is read.
    if (endAt >= compiledPieces_[endPiece].size() || compiledPieces_[endPiece][endAt] != u';')
        return std::nullopt;
    const auto [blankPiece, blankAt] = PieceAt(start - 1);
    if (blankAt >= compiledPieces_[blankPiece].size() ||
        !IsBlank(compiledPieces_[blankPiece][blankAt]))
        return std::nullopt;
    // Erasing the blank pulls the statement and its `;` back by one, and the new blank after the
    // `;` puts the expression back where it was. In " var x = <hole>;E" the `;` goes from 21 to
    // 20, the blank lands at 21 and E stays at 22. The place for it is looked up only after the
    // erasing, since the piece sizes have changed.
    compiledPieces_[blankPiece].erase(blankAt, 1);
    const auto [roomPiece, roomAt] = PieceAt(last - 1);
    compiledPieces_[roomPiece].insert(roomAt, 1, u' ');
    GlobalForm moved = form;
    // Only offsets inside the moved statement change; those before it and from the expression on
    // keep their values.
    for (std::size_t& keyword : moved.varKeywords) {
        if (keyword >= start && keyword < end)
            --keyword;
    }
    return moved;
}

std::size_t TemplateText::Shifted(std::size_t offset, std::span<const std::size_t> lengths) const {
    const std::vector<std::size_t> holes = HoleOffsets();
    std::size_t shifted = offset;
    for (std::size_t k = 0; k < holes.size(); ++k) {
        // A hole that starts at the offset itself does not move it, only those before it do. With
        // a hole at 2 and a length of 15, offset 14 becomes 17 and offset 2 stays.
        if (holes[k] < offset)
            shifted += lengths[k] - SHORTEST;
    }
    return shifted;
}

GlobalForm TemplateText::FormAt(const GlobalForm& form,
                                std::span<const std::size_t> lengths) const {
    GlobalForm at = form;
    for (std::size_t& keyword : at.varKeywords)
        keyword = Shifted(keyword, lengths);
    for (GlobalForm::SharedFunction& function : at.madeOnce) {
        function.start = Shifted(function.start, lengths);
        function.place = Shifted(function.place, lengths);
        function.end = Shifted(function.end, lengths);
    }
    if (at.lastExpression)
        at.lastExpression = {Shifted(form.lastExpression->first, lengths),
                             Shifted(form.lastExpression->second, lengths)};
    return at;
}

} // namespace JsEvaluator::detail
