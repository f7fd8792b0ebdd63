// How the multi-line boxes wrap: between words, and anywhere only while a
// box holds a line too long to look for words in.
#include "window_fixture.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using Wrapping = WindowTest;

// Every multi-line box, with the page that shows it (-1: the left strip).
const struct {
    const char* name;
    int page;
} BOXES[] = {
    {"TXT_IN", -1},  {"TXT_MSG", -1},  {"TXT_SV1", 0},     {"TXT_SV2", 0},
    {"TXT_SV3", 0},  {"INF_1D_1A", 1}, {"INF_1D_1B", 1},   {"INF_1D_2", 1},
    {"INF_2D_1", 2}, {"INF_2D_2", 2},  {"TXT_Library", 3},
};

// The box's text as it shows, line by line, once laid out.
QStringList ShownLines(QPlainTextEdit* box) {
    const QTextBlock block = box->document()->firstBlock();
    qobject_cast<QPlainTextDocumentLayout*>(box->document()->documentLayout())
        ->ensureBlockLayout(block);
    QStringList lines;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    return lines;
}

TEST_F(Wrapping, EveryMultiLineBoxWrapsAtItsWidthBetweenWords) {
    for (const auto& box : BOXES) {
        const auto* control = Find<QPlainTextEdit>(box.name);
        EXPECT_EQ(control->lineWrapMode(), QPlainTextEdit::WidgetWidth) << box.name;
        EXPECT_EQ(control->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere) << box.name;
    }
}

TEST_F(Wrapping, ALineOfWordsWiderThanTheBoxBreaksBetweenWords) {
    const QString text = QStringLiteral("function gauss(x, sigma) { return Math.exp(-(x * x) / "
                                        "(2 * sigma * sigma)) / (sigma * Math.sqrt(2 * Math.PI)); "
                                        "}");
    for (const auto& box : BOXES) {
        if (box.page >= 0)
            ShowPage(box.page);
        auto* control = Find<QPlainTextEdit>(box.name);
        control->setPlainText(text);
        const QStringList lines = ShownLines(control);
        EXPECT_GT(lines.size(), 1) << box.name;
        EXPECT_EQ(lines.join(QString()), text) << box.name;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(u' ')) << box.name << ": " << qPrintable(lines[i]);
    }
}

// A 64 Ki-character expression without a space stays usable: while such a line is
// in a box, the box breaks it anywhere, and goes back to words after.
TEST_F(Wrapping, OnlyABoxHoldingAVeryLongLineWrapsAnywhere) {
    const QString longLine(1 << 16, u'a');
    const QString shortLines = (QString(100, u'b') + u'\n').repeated(1000);
    auto* input = Find<QPlainTextEdit>("TXT_IN");
    auto* history = Find<QPlainTextEdit>("TXT_MSG");

    input->setPlainText(shortLines);
    EXPECT_EQ(input->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    Calc(longLine);
    EXPECT_EQ(input->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(history->wordWrapMode(), QTextOption::WrapAnywhere) << "the history holds it too";
    EXPECT_EQ(ShownLines(input).join(QString()), longLine);

    Calc(QStringLiteral("1+1"));
    EXPECT_EQ(input->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(history->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere)
        << "trimmed to its last characters";
}

// Lines on either side of the limit, joined and split again as a user would.
TEST_F(Wrapping, JoiningLinesIntoAVeryLongOneWrapsAnywhereUntilSplitAgain) {
    auto* input = Find<QPlainTextEdit>("TXT_IN");
    const QString half(3000, u'a');
    input->setPlainText(half + u'\n' + half);
    input->setFocus();
    input->moveCursor(QTextCursor::Start);
    input->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClick(input, Qt::Key_Delete);
    EXPECT_EQ(input->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(input->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(input->toPlainText(), half + u'\n' + half);
}

} // namespace
