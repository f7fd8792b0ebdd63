// Times the layout of long lines without a break opportunity, in the boxes of
// the real window and in a bare box of the input's width, for each wrap mode:
// word-boundary layout of such a line grows with the square of its length,
// which is why a box wraps anywhere while it holds a line past a threshold.
// Last, typing in highlighted lines of up to 4 Ki characters, against one frame.
#include "MyForm.h"
#include "grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

double Milliseconds(QElapsedTimer& timer) {
    const double ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return ms;
}

// Lays out and paints what the box shows now.
void Settle(QPlainTextEdit* box) {
    box->viewport()->repaint();
    QCoreApplication::processEvents();
}

const char* ModeName(QTextOption::WrapMode mode) {
    return mode == QTextOption::WrapAnywhere ? "anywhere" : "words";
}

// Sets the text, then types one character at its end.
void TimeLine(QPlainTextEdit* box, const QString& line, const char* what) {
    QElapsedTimer timer;
    timer.start();
    box->setPlainText(line);
    Settle(box);
    const double set = Milliseconds(timer);
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_1);
    Settle(box);
    std::printf("  %-30s %8lld chars, %-8s: set %8.1f ms, one key %8.1f ms\n", what,
                static_cast<long long>(line.size()), ModeName(box->wordWrapMode()), set,
                Milliseconds(timer));
    box->clear();
}

void BareBoxes(qsizetype longest) {
    std::printf("A bare box 240 pixels wide, the mode fixed:\n");
    for (const QTextOption::WrapMode mode :
         {QTextOption::WrapAtWordBoundaryOrAnywhere, QTextOption::WrapAnywhere}) {
        QPlainTextEdit box;
        box.resize(240, 50);
        box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box.setWordWrapMode(mode);
        box.show();
        for (qsizetype length = 1024; length <= longest; length *= 2)
            TimeLine(&box, QStringLiteral("1+").repeated(length / 2), "1+1+...");
    }
}

void Window() {
    std::printf("The window's input box, its mode chosen by what it holds:\n");
    MIRTAL::MyForm form;
    form.show();
    auto* input = form.findChild<QPlainTextEdit*>(QStringLiteral("TXT_IN"));
    for (const qsizetype length : {qsizetype{4094}, qsizetype{1} << 20})
        TimeLine(input, QStringLiteral("1+").repeated(length / 2), "1+1+...");
    const QString sum = QStringLiteral("1+").repeated(qsizetype{1} << 19) + u'0';
    input->setPlainText(sum);
    Settle(input);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(form.findChild<QAbstractButton*>(QStringLiteral("BTN_CALC")), Qt::LeftButton);
    Settle(input);
    std::printf("  Calc of 1+1+...+0, 1 MiB on one line: %.1f ms, giving %s\n", Milliseconds(timer),
                qPrintable(input->toPlainText().left(20)));
}

constexpr double FRAME_MS = 16;
constexpr int KEYS = 40;

// Types keys in the middle of a line, each laid out, highlighted and painted
// before the next.
void TimeTyping(QPlainTextEdit* box, const QString& piece, qsizetype length, const char* what) {
    box->setPlainText(piece.repeated(length / piece.size() + 1).left(length));
    Settle(box);
    QTextCursor middle(box->document());
    middle.setPosition(static_cast<int>(length / 2));
    box->setTextCursor(middle);
    QElapsedTimer timer;
    double worst = 0;
    double total = 0;
    timer.start();
    for (int k = 0; k < KEYS; ++k) {
        QTest::keyClick(box, k % 2 ? Qt::Key_Backspace : Qt::Key_1);
        Settle(box);
        const double ms = Milliseconds(timer);
        worst = std::max(worst, ms);
        total += ms;
    }
    std::printf("  %-12s %-9s %5lld chars: one key %6.2f ms on average, %6.2f ms at worst"
                " (limit one frame, %.0f ms)\n",
                what, qPrintable(piece.left(8)), static_cast<long long>(length), total / KEYS,
                worst, FRAME_MS);
    box->clear();
}

// A line of script, and sums with no break opportunity: the worst case of
// the layout. Lines up to 512 characters are coloured, longer ones plain, so
// the longest coloured line is typed in from 511 characters.
void HighlightedTyping() {
    std::printf("Typing in a line in the window's boxes, highlighted (sweep mode):\n");
    MIRTAL::MyForm form;
    form.show();
    form.findChild<QCheckBox*>(QStringLiteral("CHK_SIMPLE"))->setChecked(false);
    auto* input = form.findChild<QPlainTextEdit*>(QStringLiteral("TXT_IN"));
    auto* library = form.findChild<QPlainTextEdit*>(QStringLiteral("TXT_Library"));
    const QString script = QStringLiteral("Math.sin(x*1.5)+'s'+/r/.length+y*2 /*c*/ +");
    const QString sum = QStringLiteral("1+");
    for (const qsizetype length : {qsizetype{511}, qsizetype{4096}}) {
        TimeTyping(input, script, length, "input box");
        TimeTyping(input, sum, length, "input box");
    }
    form.findChild<QTabWidget*>(QStringLiteral("TAB"))->setCurrentIndex(3);
    form.findChild<QCheckBox*>(QStringLiteral("CHK_EditLib"))->setChecked(true);
    for (const qsizetype length : {qsizetype{511}, qsizetype{4096}})
        TimeTyping(library, script, length, "library box");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    CALC_Reset(ret_1d);
    CALC_Reset(ret_2d);
    // Word-boundary layout at 64 Ki characters already takes seconds.
    BareBoxes(argc > 1 ? std::atoll(argv[1]) : 32768);
    Window();
    HighlightedTyping();
    return 0;
}
