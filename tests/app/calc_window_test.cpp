// The Calc command in Simple Mode: history, results and failures.
#include "window_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

class CalcWindow : public WindowTest {
protected:
    QString Banner() const { return banner_; }
    void SetUp() override {
        WindowTest::SetUp();
        // The text is read before any Calc, so the tests can state the expected history as this
        // text plus what was added, whatever its wording.
        banner_ = Text("TXT_MSG");
    }

private:
    QString banner_;
};

// Calc puts the result into the input box and adds the expression to the history only when it
// differs from the last one added. Hence two runs of 3 leave one line, while the click on the
// result 2 adds a third line after 1+1.
TEST_F(CalcWindow, TheSameExpressionEntersTheHistoryOnce) {
    Calc(QStringLiteral("3"));
    Calc(QStringLiteral("3")); // the result 3 is the same text again
    EXPECT_EQ(Text("TXT_MSG"), Banner() + QLatin1String("\n3"));
    Calc(QStringLiteral("1+1"));
    Click("BTN_CALC"); // evaluates the result "2"
    EXPECT_EQ(Text("TXT_MSG"), Banner() + QLatin1String("\n3\n1+1\n2"));
}

TEST_F(CalcWindow, AnEmptyInputAddsNothingAtFirst) {
    Calc(QString());
    EXPECT_EQ(Text("TXT_MSG"), Banner());
}

// All Clear empties the history but not the memory of the last expression: 7 is skipped although
// the box is empty, and 8 is added. The line break comes before an entry even in an empty box.
TEST_F(CalcWindow, AfterAllClearTheLastExpressionIsNotAddedAgain) {
    Calc(QStringLiteral("7"));
    Click("BTN_ALLCLR");
    ASSERT_TRUE(Text("TXT_MSG").isEmpty());
    Calc(QStringLiteral("7"));
    EXPECT_TRUE(Text("TXT_MSG").isEmpty());
    Calc(QStringLiteral("8"));
    EXPECT_EQ(Text("TXT_MSG"), QLatin1String("\n8"));
}

// The history is cut by whole blocks of 1024 characters before the append.
TEST_F(CalcWindow, TheHistoryIsCutTo1024CharactersBeforeTheAppend) {
    // Blocks go until at most 1024 characters are left: 2048 loses one block and keeps 1024, 3000
    // loses two and keeps 952, and 1025 keeps a single character.
    const struct {
        qsizetype length;
        qsizetype kept;
    } cases[] = {{1024, 1024}, {1025, 1}, {2048, 1024}, {3000, 952}};
    for (const auto& c : cases) {
        QString history;
        for (qsizetype i = 0; i < c.length; ++i)
            history += QLatin1Char(i % 7 == 6 ? '\n' : char('a' + i % 26));
        SetText("TXT_MSG", history);
        const QString expression = QStringLiteral("%1").arg(c.length);
        Calc(expression);
        EXPECT_EQ(Text("TXT_MSG"), history.right(c.kept) + QLatin1Char('\n') + expression)
            << c.length;
    }
}

// Format 4 rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. A result that is not a
// number is shown as text, even in format 4.
TEST_F(CalcWindow, ResultsReplaceTheInputInTheChosenFormat) {
    const struct {
        const char* expression;
        int format;
        const char* shown;
    } cases[] = {
        {"2.5", 0, "2.5"},
        {"2.5", 4, "3"},
        {"-2.5", 4, "-3"},
        {"1/3", 1, "0.33333333"},
        {"1/3", 2, "3.33333333e-001"},
        {"12.5", 3, "0x1.90000000p+3"},
        {"255", 5, "0xff"},
        {"8", 6, "10"},
        {"Math.pow(10, 9)", 0, "1e+009"},
        {"true", 0, "true"},
        {"'a' + 'b'", 0, "ab"},
        {"undefined", 4, "undefined"},
    };
    for (const auto& c : cases) {
        ChooseFormat(c.format);
        Calc(QLatin1String(c.expression));
        EXPECT_EQ(Text("TXT_IN"), QLatin1String(c.shown)) << c.expression << " " << c.format;
    }
}

// The input box gets the expression, a line break and the failure text, while the history gets the
// expression alone.
TEST_F(CalcWindow, AFailureIsAppendedToTheExpression) {
    const QString expression = QStringLiteral("throw new RangeError('out')");
    Calc(expression);
    EXPECT_TRUE(Text("TXT_IN").startsWith(expression + QLatin1String("\nRangeError: out")))
        << Text("TXT_IN").toStdString();
    EXPECT_EQ(Text("TXT_MSG"), Banner() + QLatin1Char('\n') + expression);

    Calc(QStringLiteral("1 +"));
    EXPECT_TRUE(Text("TXT_IN").startsWith(QLatin1String("1 +\nSyntaxError")))
        << Text("TXT_IN").toStdString();
}

TEST_F(CalcWindow, TheLibraryComesBeforeEveryExpression) {
    SetLibrary(QStringLiteral("function twice(a) { return 2 * a; }"));
    Calc(QStringLiteral("twice(21)"));
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("42"));
}

TEST_F(CalcWindow, SimpleModeTouchesNoGraphControl) {
    Calc(QStringLiteral("1"));
    for (const char* name : {"BTN_COPY1D", "BTN_COPY2D", "BTN_1D_Export", "INF_1D_Y", "BTN_2D_Z"})
        EXPECT_FALSE(Widget(name)->isEnabled()) << name;
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), qRgb(255, 255, 255));
}

TEST_F(CalcWindow, SimpleModeSwitchesTheSweepInputs) {
    const char* inputs[] = {"CHK_FOLD", "NUM_X0", "NUM_X1", "NUM_Y0", "NUM_Y1"};
    // Each click toggles the box, so the order matters: the window starts in Simple Mode and the
    // first click must untick it.
    for (const bool ticked : {false, true}) {
        Click("CHK_SIMPLE");
        ASSERT_EQ(Find<QCheckBox>("CHK_SIMPLE")->isChecked(), ticked);
        for (const char* name : inputs)
            EXPECT_EQ(Widget(name)->isEnabled(), !ticked) << name;
    }
}

} // namespace
