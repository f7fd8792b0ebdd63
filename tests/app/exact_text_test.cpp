// What the boxes hand on is exactly what they show, and every sweep point is
// evaluated once.
#include "store.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

const QString NO_BREAK_SPACE(QChar(0x00A0));
const QString LINE_SEPARATOR(QChar(0x2028));

class ExactTextWindow : public WindowTest {
protected:
    // The characters in the box, which toPlainText() would change.
    QString RawText(const char* name) const {
        // toPlainText() turns a no-break space into a space and a line separator into a line
        // break. The raw text keeps both, but parts its lines with paragraph separators, which are
        // replaced here so that it compares with ordinary strings.
        return Find<QPlainTextEdit>(name)->document()->toRawText().replace(
            QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
};

TEST_F(ExactTextWindow, TheLibraryReachesTheEvaluatorUnchanged) {
    // The results are character codes: 160 is the no-break space and 8232 the line separator. In
    // the last case 1 + 160 gives 161, so both library lines were read.
    const struct {
        QString library;
        QString expression;
        const char* result;
    } cases[] = {
        {"const s = \"a" + NO_BREAK_SPACE + "b\";", "s.charCodeAt(1)", "160"},
        {"const t = \"a" + LINE_SEPARATOR + "b\";", "t.charCodeAt(1) + ':' + t.length", "8232:3"},
        {"const u = 1;\nconst v = \"" + NO_BREAK_SPACE + "\";", "u + v.charCodeAt(0)", "161"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        SetLibrary(c.library);
        Calc(c.expression);
        EXPECT_EQ(Text("TXT_IN"), QLatin1String(c.result));
    }
}

TEST_F(ExactTextWindow, TheExpressionAndItsHistoryKeepEveryCharacter) {
    // The string holds four characters. A line separator turned into a line break would end the
    // quoted string early and give a syntax error instead of 4.
    const QString expression = "'a" + NO_BREAK_SPACE + "b" + LINE_SEPARATOR + "'.length";
    Calc(expression);
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("4"));
    EXPECT_TRUE(RawText("TXT_MSG").endsWith("\n" + expression));
}

TEST_F(ExactTextWindow, SlotsAndCopyTextKeepEveryCharacter) {
    const QString text = "a" + NO_BREAK_SPACE + "b" + LINE_SEPARATOR + "c\nd";
    SetText("TXT_IN", text);
    Click("BTN_SV1");
    EXPECT_EQ(RawText("TXT_SV1"), text);
    SetText("TXT_IN", QString());
    Click("BTN_LD1");
    EXPECT_EQ(RawText("TXT_IN"), text);
    Click("BTN_COPY");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

using SweepOnceWindow = WindowTest;

// The expression counts its own evaluations in a global. The first four points must hold 1 to 4,
// so a point evaluated twice would shift the values.
TEST_F(SweepOnceWindow, AFailureAtTheFifthPointEndsTheSweepThere) {
    Sweep(QStringLiteral("n=(typeof n=='undefined'?0:n)+1; if(n==5) throw new Error('at '+n); n"));
    EXPECT_TRUE(Text("TXT_IN").contains(QLatin1String("; n\nError: at 5\n@1:")));
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(ret_2d[0][j].err, 0);
        EXPECT_EQ(ret_2d[0][j].val, j + 1);
    }
    EXPECT_EQ(ret_2d[0][4].err, 1);
    EXPECT_EQ(ret_2d[0][4].val, 7.748604185489348e-304);
    Find<QPlainTextEdit>("TXT_IN")->setPlainText(QStringLiteral("n"));
    Find<QCheckBox>("CHK_SIMPLE")->setChecked(true);
    Calc(QStringLiteral("n"));
    // The count is still 5, so nothing was evaluated after the failing point.
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("5"));
}

} // namespace
