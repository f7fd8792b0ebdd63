#pragma once

#include "Inspector.h"
#include "JsEval.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace JsEvaluator::detail {

// The text of a template with its holes filled, for its full texts and for
// its compiled forms, where each hole is a name no script can guess, padded
// to the length of the text it stands for, so that every place in the
// compiled text is that of the full text.
class TemplateText {
public:
    // The shortest text a hole's name can stand for.
    static constexpr std::size_t SHORTEST = 12;

    explicit TemplateText(std::vector<std::u16string> pieces);

    std::size_t Holes() const { return pieces_.size() - 1; }
    // Whether each hole has a name of its own: templates of more holes are
    // run as full texts.
    bool Nameable() const;
    // Whether the pieces hold a word through which a script could see places
    // in its text (a trace, a line or a column), a backtick (a tagged
    // template gets one strings object per compiled script), or the mark of
    // a hole's name.
    bool MayReveal() const;
    // Whether the pieces hold a bracket of either kind, where a literal
    // could be.
    bool MayHoldLiterals() const;

    // The full text of a run.
    std::u16string Full(std::span<const HoleFill> fills) const;
    // The names standing for holes whose texts have these lengths.
    std::vector<std::u16string> Names(std::span<const std::size_t> lengths) const;
    // The compiled text where the holes' texts have these lengths.
    std::u16string Compiled(std::span<const std::size_t> lengths) const;
    // Where each hole starts in the compiled text of the shortest lengths.
    std::vector<std::size_t> HoleOffsets() const;
    // The text before hole k in the compiled text of the shortest lengths.
    std::u16string Before(std::size_t hole) const;

    // Makes room for a parenthesis before the last expression of the
    // shortest compiled text, where there is none: moves the blank before
    // `var name = <hole>;`, the statement right before it, found at
    // `holeVar` without its `;`. That statement cannot fail, so no text ever
    // names its place.
    // Gives the global form with its offsets where they now stand, or
    // nothing where no blank can move.
    std::optional<GlobalForm> MakeRoom(const GlobalForm& form,
                                       std::pair<std::size_t, std::size_t> holeVar);
    // The offsets of the shortest lengths' global form where the holes'
    // texts have these lengths.
    GlobalForm FormAt(const GlobalForm& form, std::span<const std::size_t> lengths) const;

private:
    // The piece and the place in it of an offset of the shortest compiled
    // text that no hole's name covers.
    std::pair<std::size_t, std::size_t> PieceAt(std::size_t offset) const;
    std::size_t Shifted(std::size_t offset, std::span<const std::size_t> lengths) const;

    std::vector<std::u16string> pieces_;
    std::vector<std::u16string> compiledPieces_;
};

// Whether a hole's text is a numeric literal, which a bound number can stand for.
bool IsNumericLiteral(std::u16string_view text);

} // namespace JsEvaluator::detail
