#include "JsHighlighter.h"

#include "js_tokens.h"

#include <QFont>
#include <string_view>

namespace MIRTAL {

namespace {

// Mid-tone colours, which stand out against a light background and a dark one
// alike, by kind of token.
struct Style {
    TokenKind kind;
    QRgb colour;
    bool bold;
    bool italic;
};
constexpr Style STYLES[] = {
    {TokenKind::Keyword, 0xff3f78d8, true, false},
    {TokenKind::Number, 0xffc86a14, false, false},
    {TokenKind::String, 0xff2e9a3c, false, false},
    {TokenKind::Template, 0xff159a8c, false, false},
    {TokenKind::Comment, 0xff8c8c8c, false, true},
    {TokenKind::RegExp, 0xffc0449c, false, false},
    {TokenKind::SweepVariable, 0xff9a5ce0, true, false},
};

// Colours split a line's layout into runs, and laying out a long line of
// many runs takes longer than a frame per key typed: past this length a line
// is shown plain (what it leaves open for the next line is still followed).
constexpr qsizetype LONGEST_COLOURED_LINE = 512;

} // namespace

JsHighlighter::JsHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    for (const Style& style : STYLES) {
        QTextCharFormat& format = formats_[static_cast<std::size_t>(style.kind)];
        format.setForeground(QColor::fromRgb(style.colour));
        if (style.bold)
            format.setFontWeight(QFont::Bold);
        format.setFontItalic(style.italic);
    }
}

void JsHighlighter::SetSweepVariables(bool on) {
    if (on == sweepVariables_)
        return;
    sweepVariables_ = on;
    rehighlight();
}

void JsHighlighter::highlightBlock(const QString& text) {
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    const LineTokens tokens =
        EDIT_LineTokens(line, std::max(previousBlockState(), 0), sweepVariables_);
    setCurrentBlockState(tokens.end);
    if (text.size() > LONGEST_COLOURED_LINE)
        return;
    for (const Token& token : tokens.tokens)
        setFormat(static_cast<int>(token.start), static_cast<int>(token.length),
                  formats_[static_cast<std::size_t>(token.kind)]);
}

} // namespace MIRTAL
