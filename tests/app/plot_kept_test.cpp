// The plot window keeps the work done: the views before, the picture while
// it zooms and while the main window's sweep is stopped; and says plainly
// what its contours and saving did.
#include "plot_fixture.h"

#include <QCheckBox>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Every run of the view's points counts itself in the global `runs`.
const QString COUNTED = QStringLiteral("runs = (globalThis.runs|0) + 1; Math.sin(x*3) + y");
// Each point takes a while, so that a view is still refining when looked at.
const QString SLOW = QStringLiteral("runs = (globalThis.runs|0) + 1; let s = 0; for (let k = 0; k "
                                    "< 300; ++k) s += Math.sin(x*k); s + y");

class PlotKeptTest : public PlotWindowTest {
protected:
    // What Simple Mode gives for `text` in the main window.
    QString Simple(const QString& text) const {
        if (!Find<QCheckBox>("CHK_SIMPLE")->isChecked())
            Click("CHK_SIMPLE");
        Calc(text);
        return Text("TXT_IN");
    }
    static QPoint Centre() { return {Map()->width() / 2, Map()->height() / 2}; }
    static bool StartsEmpty() { return Status().startsWith(QStringLiteral("Computing: 0 of")); }
    // Esc in the plot window, and the batch in hand come in.
    static void StopRefining() {
        Plot()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Plot()));
        QTest::keyClick(Plot(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return Status().startsWith(QStringLiteral("Stopped: ")); },
                                    DONE_MS));
        QTest::qWait(100);
    }
};

} // namespace

// Back shows the view before from its kept points at once: every point in,
// the same picture, and not one point evaluated again.
TEST_F(PlotKeptTest, BackShowsTheEarlierViewAtOnceWithoutEvaluatingIt) {
    Open(COUNTED);
    const QImage before = MapShot();
    const QString status = Status();
    Wheel(Centre(), 1);
    WaitDone();
    ASSERT_NE(MapShot(), before);
    const QString runs = Simple(QStringLiteral("runs"));

    QTest::keyClick(Map(), Qt::Key_Backspace);
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(MapShot(), before);
    QTest::qWait(50);
    EXPECT_EQ(Simple(QStringLiteral("runs")), runs);
    // And forward again by the wheel: that view was kept too.
    Wheel(Centre(), 1);
    EXPECT_TRUE(Done()) << Status().toStdString();
}

// A view left half-way goes on from the points it has: each point it lacks
// is evaluated once, and none of those it has again.
TEST_F(PlotKeptTest, BackToAViewLeftHalfWayComputesOnlyWhatItLacks) {
    ShowPage(2);
    SetRanges(-1, 1, -1, 1);
    Sweep(SLOW);
    Plot()->resize(PLOT_SIZE);
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Plot()));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Status().startsWith(QStringLiteral("Computing: ")) && !StartsEmpty(); },
        DONE_MS));
    StopRefining();
    const QString stopped = Status();
    ASSERT_TRUE(stopped.startsWith(QStringLiteral("Stopped: "))) << stopped.toStdString();
    Wheel(Centre(), 1);
    ASSERT_TRUE(StartsEmpty()) << Status().toStdString();
    StopRefining();
    const long long before = Simple(QStringLiteral("runs")).toLongLong();

    QTest::keyClick(Map(), Qt::Key_Backspace);
    QString resumed = stopped;
    resumed.replace(QStringLiteral("Stopped: "), QStringLiteral("Computing: "));
    EXPECT_EQ(Status(), resumed);
    WaitDone();
    const QSize points = Points();
    const long long kept = stopped.section(QLatin1Char(' '), 1, 1).toLongLong();
    EXPECT_EQ(Simple(QStringLiteral("runs")).toLongLong() - before,
              static_cast<long long>(points.width()) * points.height() - kept);
}

// A wheel step starts the new view from the picture so far, scaled about
// the pointer, before any new point has come in.
TEST_F(PlotKeptTest, AWheelStepScalesThePictureIntoPlace) {
    Open(QStringLiteral("y, x"));
    const int w = Map()->width();
    const int h = Map()->height();
    const int fixed = Grey(MapPixel(w / 2, h / 2));
    const int inward = Grey(MapPixel(w * 3 / 8, h / 2));
    Wheel(Centre(), 1);
    ASSERT_TRUE(Status().startsWith(QStringLiteral("Computing: 0 of"))) << Status().toStdString();
    EXPECT_NEAR(Grey(MapPixel(w / 2, h / 2)), fixed, 9);
    EXPECT_NEAR(Grey(MapPixel(w / 4, h / 2)), inward, 9);
}

TEST_F(PlotKeptTest, ALevelThatDrawsNoLineSaysSo) {
    Open(QStringLiteral("y, x"));
    struct Case {
        QString levels;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("51"), QStringLiteral("51: no line, the values run from -1 to 1")},
        {QStringLiteral("-2, 0, 1.5, 7"),
         QStringLiteral("-2, 1.5, 7: no line, the values run from -1 to 1")},
        {QStringLiteral("0, 0.5"), QString()},
        {QStringLiteral("10"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        Contours(c.levels);
        EXPECT_EQ(Message(), c.message) << c.levels.toStdString();
        // The whole text is at hand however narrow the window.
        EXPECT_EQ(InPlot<QLabel>("PLOT_MESSAGE")->toolTip(), c.message);
    }
    // A message longer than its room keeps clear of Save.
    Contours(QStringLiteral("51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65"));
    const QRect message = InPlot<QLabel>("PLOT_MESSAGE")->geometry();
    EXPECT_FALSE(message.intersects(InPlot<QPushButton>("PLOT_SAVE")->geometry()));
}

TEST_F(PlotKeptTest, SavedIsClearedByTheNextView) {
    Open(QStringLiteral("y, x"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SaveAs(folder.filePath(QStringLiteral("x.png")));
    ASSERT_TRUE(Message().startsWith(QStringLiteral("Saved "))) << Message().toStdString();
    Wheel(Centre(), 1);
    EXPECT_EQ(Message(), QString());
    WaitDone();
    EXPECT_EQ(Message(), QString());
}

// The user stopped the main window's sweep because it was slow: the plot
// keeps its view of the sweep before and says so.
TEST_F(PlotKeptTest, AStoppedMainSweepKeepsThePlotsView) {
    Open(QStringLiteral("y, x"));
    const QImage before = MapShot();
    QTimer::singleShot(200, form.get(),
                       [this] { QTest::keyClick(Widget("TXT_IN"), Qt::Key_Escape); });
    Sweep(QStringLiteral("for (;;) {} x"));
    ASSERT_TRUE(Text("TXT_IN").contains(QStringLiteral("Error: stopped")))
        << Text("TXT_IN").toStdString();
    EXPECT_TRUE(Status().startsWith(
        QStringLiteral("The main window's sweep was stopped: this view is of the one before. ")))
        << Status().toStdString();
    EXPECT_TRUE(Done());
    EXPECT_EQ(MapShot(), before);
    // The readout writes x to its pixel's digits, and f whole.
    const Readout readout = ReadAt({4, 10});
    EXPECT_NEAR(readout.f.mid(2).toDouble(), readout.x, 2.0 / Points().width())
        << readout.f.toStdString();
    // The next sweep that runs makes a view again.
    Sweep(QStringLiteral("y"));
    WaitDone();
    EXPECT_FALSE(Status().startsWith(QStringLiteral("The main window's")));
    EXPECT_NE(MapShot(), before);
}

// A sweep that failed makes a view, which draws and names the failures.
TEST_F(PlotKeptTest, AFailedMainSweepStartsAView) {
    Open(QStringLiteral("y, x"));
    Sweep(QStringLiteral("x > 0 ? undefinedName : y"));
    ASSERT_TRUE(Text("TXT_IN").contains(QStringLiteral("ReferenceError")))
        << Text("TXT_IN").toStdString();
    WaitDone();
    EXPECT_TRUE(Status().contains(QStringLiteral(" failed: ReferenceError")))
        << Status().toStdString();
    const int w = Map()->width();
    EXPECT_TRUE(ReadAt({w - 3, 10}).f.startsWith(QStringLiteral("f failed: ReferenceError")));
    const Readout left = ReadAt({3, 10});
    EXPECT_NEAR(left.f.mid(2).toDouble(), left.y, 2.0 / Points().height()) << left.f.toStdString();
}

// The plot window opens at the right of the main window, else at its left,
// where the screen has room; never over it then.
TEST_F(PlotKeptTest, OpensBesideTheMainWindow) {
    const QRect screen = form->screen()->availableGeometry();
    ShowPage(2);
    Sweep(QStringLiteral("y, x"));
    const QPoint places[] = {screen.topLeft() + QPoint(10, 20),
                             screen.topRight() + QPoint(-form->frameGeometry().width() - 10, 20)};
    bool checked = false;
    for (const QPoint place : places) {
        if (Plot() && Plot()->isVisible())
            Plot()->close();
        form->move(place);
        QTest::mouseDClick(Widget("IMG_2D"), Qt::LeftButton, Qt::NoModifier, {50, 50});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Plot()));
        const QRect main = form->frameGeometry();
        const QRect plot = Plot()->frameGeometry();
        const bool right = main.right() + plot.width() <= screen.right();
        const bool left = main.left() - plot.width() >= screen.left();
        if (!right && !left)
            continue;
        checked = true;
        EXPECT_FALSE(plot.intersects(main));
        EXPECT_TRUE(screen.contains(plot));
        EXPECT_EQ(plot.top(), main.top());
        if (right)
            EXPECT_EQ(plot.left(), main.right() + 1);
        else
            EXPECT_EQ(plot.right(), main.left() - 1);
    }
    if (!checked)
        GTEST_SKIP() << "no room beside the main window on this screen";
}
