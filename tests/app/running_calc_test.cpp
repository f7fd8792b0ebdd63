// While Calc runs the window paints but takes no input; Esc or closing the
// window stops the evaluation, the progress bar shows the points started, and
// Ctrl+Enter in the input box runs Calc.
#include "store.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int POINTS = GRID_SIZE * GRID_SIZE;
const QString ENDLESS = u"while(true){}"_s;
const QString STOPPED = u"\nError: stopped"_s;

// The number of cells valid in loop order before the first invalid one, or
// -1 when a valid cell comes after an invalid one.
int ValidInLoopOrder() {
    int valid = 0;
    bool gap = false;
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            if (ret_2d[i][j].err != 0)
                gap = true;
            else if (gap)
                return -1;
            else
                ++valid;
        }
    }
    return valid;
}

class RunningCalc : public WindowTest {
protected:
    // Keys reach the focused control, and shortcuts work, in the active window.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Presses Esc on `control` once `delay` has passed.
    void EscAfter(std::chrono::milliseconds delay, const char* control = "TXT_IN") const {
        QTimer::singleShot(delay, form.get(),
                           [this, control] { QTest::keyClick(Widget(control), Qt::Key_Escape); });
    }

    // Clicks Calc and returns how long it took, in milliseconds.
    qint64 TimedCalc() const {
        QElapsedTimer clock;
        clock.start();
        Click("BTN_CALC");
        return clock.elapsed();
    }
};

// About 5 ms a point: the whole sweep would take a minute.
TEST_F(RunningCalc, EscEndsASlowSweepLikeAFailureKeepingThePointsBefore) {
    const QString slow = u"const end = Date.now() + 5; while (Date.now() < end) {} x + y"_s;
    SweepMode();
    SetText("TXT_IN", slow);
    EscAfter(300ms);
    EXPECT_LT(TimedCalc(), 20'000);
    EXPECT_EQ(Text("TXT_IN"), slow + STOPPED);
    const int valid = ValidInLoopOrder();
    EXPECT_GT(valid, 0);
    EXPECT_LT(valid, POINTS);
    for (const char* name : {"BTN_COPY1D", "BTN_COPY2D", "BTN_1D_Export", "INF_1D_Y", "BTN_2D_Z"})
        EXPECT_TRUE(Widget(name)->isEnabled()) << name;
    EXPECT_EQ(Find<QProgressBar>("PRG_RUN")->value(), 0);
}

struct Stop {
    const char* name;
    std::function<void(MIRTAL::MyForm&)> stop;
};

// Esc pressed on one of the window's controls.
std::function<void(MIRTAL::MyForm&)> EscOn(const char* control) {
    return [control](MIRTAL::MyForm& form) {
        QTest::keyClick(form.findChild<QWidget*>(QLatin1String(control)), Qt::Key_Escape);
    };
}

class StoppingAnEndlessLoop : public RunningCalc,
                              public testing::WithParamInterface<std::tuple<Stop, bool>> {
protected:
    bool Simple() const { return std::get<1>(GetParam()); }
};

// The time limit would stop the loop after 10 s with a text of its own.
TEST_P(StoppingAnEndlessLoop, AppendsTheStopAndTheNextCalcWorks) {
    if (!Simple())
        SweepMode();
    SetText("TXT_IN", ENDLESS);
    QTimer::singleShot(200ms, form.get(), [this] { std::get<0>(GetParam()).stop(*form); });
    EXPECT_LT(TimedCalc(), 5'000);
    EXPECT_EQ(Text("TXT_IN"), ENDLESS + STOPPED);

    form->show();
    Calc(u"1+1"_s);
    if (Simple()) {
        EXPECT_EQ(Text("TXT_IN"), u"2"_s);
    } else {
        EXPECT_EQ(Text("TXT_IN"), u"1+1"_s);
        EXPECT_EQ(ValidInLoopOrder(), POINTS);
        EXPECT_EQ(ret_2d[GRID_SIZE - 1][GRID_SIZE - 1].val, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppingAnEndlessLoop,
                         testing::Combine(testing::Values(Stop{"EscInTheInputBox", EscOn("TXT_IN")},
                                                          Stop{"EscOnTheTabs", EscOn("TAB")},
                                                          Stop{"ClosingTheWindow",
                                                               [](MIRTAL::MyForm& form) {
                                                                   form.close();
                                                               }}),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Stop, bool>>& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) ? "InSimpleMode" : "InASweep");
                         });

// Each of these would change something if the window took it.
TEST_F(RunningCalc, InputWhileASweepRunsIsIgnored) {
    SweepMode();
    SetText("TXT_SV1", QString());
    SetText("TXT_IN", ENDLESS);
    auto* input = Find<QPlainTextEdit>("TXT_IN");
    QMimeData dropped;
    dropped.setText(u"dropped"_s);
    input->setFocus();
    QTimer::singleShot(100ms, form.get(), [&] {
        QTest::keyClicks(input, u"typed"_s);
        QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
        Click("BTN_SV1");
        Click("BTN_CLR");
        Click("CHK_SIMPLE");
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Widget("SEL_FMT"), &wheel);
        const QPoint at = input->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input->viewport(), &drop);
        Click("BTN_EXIT");
        QTest::keyClick(input, Qt::Key_Escape);
    });
    const QString history = Text("TXT_MSG");
    // Started from the keyboard, so that the input box keeps the focus.
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Text("TXT_IN"), ENDLESS + STOPPED);
    EXPECT_EQ(Text("TXT_SV1"), QString());
    EXPECT_FALSE(Find<QCheckBox>("CHK_SIMPLE")->isChecked());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Find<QComboBox>("SEL_FMT")->currentIndex(), 0);
    EXPECT_EQ(Text("TXT_MSG"), history + u'\n' + ENDLESS) << "no second Calc";
}

// The pages turn, so that the progress bar can be watched; typing still
// changes nothing.
TEST_F(RunningCalc, TheTabsAndThePageKeysTurnThePagesWhileASweepRuns) {
    const QString slow = u"const end = Date.now() + 5; while (Date.now() < end) {} x + y"_s;
    SweepMode();
    SetText("TXT_IN", slow);
    ShowPage(3);
    auto* input = Find<QPlainTextEdit>("TXT_IN");
    auto* pages = Find<QTabWidget>("TAB");
    QTabBar* tabs = pages->tabBar();
    input->setFocus();
    QList<int> shown;
    bool barVisible = false;
    const QWidget* focusAfterTab = nullptr;
    QTimer::singleShot(200ms, form.get(), [&] {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        shown << pages->currentIndex();
        barVisible = Widget("PRG_RUN")->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        shown << pages->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        shown << pages->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        shown << pages->currentIndex();
        QTest::keyClicks(input, u"typed"_s);
        QTest::keyClick(input, Qt::Key_Tab);
        focusAfterTab = QApplication::focusWidget();
        QTest::mouseClick(Widget("BTN_CALC"), Qt::LeftButton);
        QTest::keyClick(input, Qt::Key_Escape);
    });
    const QString history = Text("TXT_MSG");
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shown, QList<int>({0, 1, 0, 3}));
    EXPECT_TRUE(barVisible);
    EXPECT_EQ(Text("TXT_IN"), slow + STOPPED);
    EXPECT_GT(ValidInLoopOrder(), 0);
    EXPECT_EQ(focusAfterTab, input);
    EXPECT_EQ(Text("TXT_MSG"), history + u'\n' + slow) << "no second Calc";
}

// A sweep that hangs at the first point with x above 0.5, x index 51: the bar
// shows exactly the points started until Esc, then 0.
TEST_F(RunningCalc, TheProgressBarShowsThePointsStarted) {
    const int hangsAt = 51 * GRID_SIZE + 1;
    auto* progress = Find<QProgressBar>("PRG_RUN");
    QList<int> shown;
    QObject::connect(progress, &QProgressBar::valueChanged, progress,
                     [&shown](int value) { shown << value; });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (progress->value() == hangsAt) {
            watch.stop();
            EscAfter(100ms);
        }
    });
    watch.start(10);
    Sweep(u"if (x > 0.5) { while (true) {} } x"_s);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.last(), 0);
    EXPECT_EQ(shown[shown.size() - 2], hangsAt);
    for (qsizetype k = 1; k + 1 < shown.size(); ++k)
        EXPECT_LT(shown[k - 1], shown[k]) << k;
    EXPECT_EQ(ValidInLoopOrder(), hangsAt - 1);
    EXPECT_EQ(progress->maximum(), POINTS);
}

TEST_F(RunningCalc, CtrlEnterRunsCalcFromTheInputBoxAndEnterAloneBreaksTheLine) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } cases[] = {
        {Qt::Key_Return, Qt::ControlModifier, u"2"_s},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, u"2"_s},
        {Qt::Key_Return, Qt::NoModifier, u"1+1\n"_s},
        {Qt::Key_Enter, Qt::KeypadModifier, u"1+1\n"_s},
    };
    auto* input = Find<QPlainTextEdit>("TXT_IN");
    for (const auto& c : cases) {
        input->setFocus();
        SetText("TXT_IN", u"1+1"_s);
        input->moveCursor(QTextCursor::End);
        QTest::keyClick(input, c.key, c.modifiers);
        EXPECT_EQ(Text("TXT_IN"), c.text) << c.key << " " << c.modifiers;
    }
}

// Globals assigned by one evaluation are seen by the next, in either mode.
TEST_F(RunningCalc, GlobalsPersistAcrossSimpleModeAndSweeps) {
    Calc(u"r = 5"_s);
    EXPECT_EQ(Text("TXT_IN"), u"5"_s);
    Sweep(u"s = 7; x + r"_s);
    EXPECT_EQ(ret_2d[GRID_SIZE - 1][0].val, 6.0);
    Click("CHK_SIMPLE");
    Calc(u"s * r"_s);
    EXPECT_EQ(Text("TXT_IN"), u"35"_s);
}

} // namespace
