#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

namespace MIRTAL {

// Colours JavaScript in a box: only how the text looks changes, never the
// text itself.
class JsHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit JsHighlighter(QTextDocument* document);

    // x and y as the variables of a sweep, or as any other name.
    void SetSweepVariables(bool on);

protected:
    void highlightBlock(const QString& text) override;

private:
    bool sweepVariables_ = false;
    std::array<QTextCharFormat, 7> formats_;
};

} // namespace MIRTAL
