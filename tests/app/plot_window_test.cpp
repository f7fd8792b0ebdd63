// The plot window, driven through the main window as a user would.
#include "colours.h"
#include "figure.h"
#include "figure_file.h"
#include "plot_fixture.h"

#include <QCheckBox>
#include <QComboBox>

TEST_F(PlotWindowTest, OpensFromTheMapAndWithCtrlMOnceASweepHasRun) {
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(Plot() == nullptr || !Plot()->isVisible());
    Open(QStringLiteral("x+y"));
    Plot()->close();
    EXPECT_FALSE(Plot()->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(Plot()->isVisible());
    EXPECT_TRUE(Plot()->isWindow());
    // It closes with the main window.
    form->close();
    EXPECT_FALSE(Plot()->isVisible());
}

// The readout's x and y lie within the pointer's pixel, half a point's
// spacing from the point's own.
TEST_F(PlotWindowTest, EveryPixelGetsAPointAndReadsTheExpressionThere) {
    Open(QStringLiteral("x*3 - y*y*2"));
    const QSize points = Points();
    EXPECT_TRUE(Status().startsWith(
        QStringLiteral("%1 \u00D7 %2 points in ").arg(points.width()).arg(points.height())))
        << Status().toStdString();
    const qreal ratio = Map()->devicePixelRatioF();
    for (const QPoint at : {QPoint(3, 4), QPoint(Map()->width() / 2, 17),
                            QPoint(Map()->width() - 2, Map()->height() - 3)}) {
        const int column = static_cast<int>(std::floor(at.x() * ratio));
        const int row = static_cast<int>(std::floor(at.y() * ratio));
        const double x = -1 + 2.0 * column / (points.width() - 1);
        const double y = 1 - 2.0 * row / (points.height() - 1);
        const Readout readout = ReadAt(at);
        ASSERT_TRUE(readout.f.startsWith(QStringLiteral("f="))) << readout.f.toStdString();
        EXPECT_NEAR(readout.f.mid(2).toDouble(), x * 3 - y * y * 2, 1e-6)
            << at.x() << ", " << at.y();
        EXPECT_NEAR(readout.x, x, 1.0 / (points.width() - 1));
        EXPECT_NEAR(readout.y, y, 1.0 / (points.height() - 1));
    }
    // y grows upward, x to the right.
    EXPECT_GT(ReadAt({5, 5}).y, ReadAt({5, Map()->height() - 5}).y);
    EXPECT_LT(ReadAt({5, 5}).x, ReadAt({Map()->width() - 5, 5}).x);
}

TEST_F(PlotWindowTest, BrightnessFollowsTheValueUpwardAndToTheRight) {
    Open(QStringLiteral("y"));
    const int w = Map()->width();
    const int h = Map()->height();
    EXPECT_GT(Grey(MapPixel(w / 2, 2)), Grey(MapPixel(w / 2, h - 3)));
    Sweep(QStringLiteral("y, x"));
    WaitDone();
    EXPECT_GT(Grey(MapPixel(w - 3, h / 2)), Grey(MapPixel(2, h / 2)));
}

// A failing point does not end the picture: the left half is a gradient,
// the right half failed, and the status counts the failures.
TEST_F(PlotWindowTest, FailedPointsAreDrawnAndCounted) {
    Open(QStringLiteral("y, x>0 ? undefinedName : x"));
    const QSize points = Points();
    int failedColumns = 0;
    for (int column = 0; column < points.width(); ++column)
        failedColumns += column * 1.0 / (points.width() - 1) > 0.5 ? 1 : 0;
    const QString failed = QStringLiteral(", %1 failed: ReferenceError")
                               .arg(static_cast<long long>(failedColumns) * points.height());
    EXPECT_TRUE(Status().contains(failed)) << Status().toStdString();
    const int w = Map()->width();
    const int h = Map()->height();
    EXPECT_EQ(MapPixel(w - 3, h / 2), COLOUR_FAILED);
    EXPECT_EQ(MapPixel(w * 3 / 4, 2), COLOUR_FAILED);
    EXPECT_LT(Grey(MapPixel(2, h / 2)), Grey(MapPixel(w * 2 / 5, h / 2)));
    const Readout readout = ReadAt({w - 3, h / 2});
    EXPECT_TRUE(readout.f.startsWith(QStringLiteral("f failed: ReferenceError")));
}

TEST_F(PlotWindowTest, AWheelStepHalvesTheExtentAndBackspaceRestoresIt) {
    Open(QStringLiteral("x+y"));
    const QPoint left(4, 10);
    const QPoint right(Map()->width() - 5, 10);
    const double before = ReadAt(right).x - ReadAt(left).x;
    // Each x reads back within half a pixel of its point's.
    const double pixel = 2.0 / (Points().width() - 1);
    Wheel({Map()->width() / 2, Map()->height() / 2}, 1);
    WaitDone();
    EXPECT_NEAR(ReadAt(right).x - ReadAt(left).x, before / 2, pixel);
    QTest::keyClick(Map(), Qt::Key_Backspace);
    WaitDone();
    EXPECT_NEAR(ReadAt(right).x - ReadAt(left).x, before, before * 1e-9);
}

TEST_F(PlotWindowTest, AResizeWhileRefiningEndsWithTheNewSize) {
    Open(QStringLiteral("let s = 0; for (let k = 0; k < 100; ++k) s += Math.sin(x*k); s + y"));
    Plot()->resize(PLOT_SIZE + QSize(60, 40));
    Plot()->resize(PLOT_SIZE - QSize(40, 30));
    QTest::qWait(30);
    EXPECT_FALSE(Done());
    WaitDone();
    const QSize points = Points();
    EXPECT_TRUE(Status().startsWith(
        QStringLiteral("%1 \u00D7 %2 points").arg(points.width()).arg(points.height())))
        << Status().toStdString();
}

// Esc stops the refinement, and the picture keeps what was computed; the
// main window's Calc runs meanwhile.
TEST_F(PlotWindowTest, EscStopsAndTheMainCalcGoesFirst) {
    Open(QStringLiteral("y, x"));
    SetText("TXT_IN",
            QStringLiteral("let s = 0; for (let k = 0; k < 200; ++k) s += Math.sin(x*k); s + y"));
    Click("BTN_CALC");
    EXPECT_FALSE(Done());
    // The main window's sweep ran in full while the plot refines.
    EXPECT_FALSE(Text("TXT_IN").contains(QStringLiteral("Error")));
    // The first points of the new sweep's picture have come in.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !Status().startsWith(QStringLiteral("Computing: 0 of")); }));
    Plot()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Plot()));
    QTest::keyClick(Plot(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return Status().startsWith(QStringLiteral("Stopped: ")); }))
        << Status().toStdString();
    // The batch in hand ends with its point in progress, its helpers' too,
    // however busy the machine; then nothing more comes.
    QTest::qWait(300);
    const QString stopped = Status();
    QTest::qWait(100);
    EXPECT_EQ(Status(), stopped);
    EXPECT_TRUE(ReadAt({0, 0}).f.startsWith(QStringLiteral("f=")))
        << ReadAt({0, 0}).f.toStdString();
    EXPECT_NE(MapPixel(0, 0), COLOUR_NOT_COMPUTED_A);
}

TEST_F(PlotWindowTest, EachColourMapShowsItsPublishedEndsAtTheRangesEnds) {
    Open(QStringLiteral("y, x"));
    const QRgb ends[][2] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {qRgb(0x44, 0x01, 0x54), qRgb(0xFD, 0xE7, 0x25)},
        {qRgb(0x00, 0x22, 0x4E), qRgb(0xFE, 0xE8, 0x38)},
        {qRgb(0x05, 0x30, 0x61), qRgb(0x67, 0x00, 0x1F)},
    };
    auto* colours = InPlot<QComboBox>("PLOT_COLORS");
    ASSERT_EQ(colours->count(), 4);
    const QStringList names{QStringLiteral("Grey"), QStringLiteral("Viridis"),
                            QStringLiteral("Cividis"), QStringLiteral("Diverging")};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(colours->itemText(k), names[k]);
        colours->setCurrentIndex(k);
        const QImage shot = Map()->grab().toImage();
        EXPECT_EQ(shot.pixel(0, shot.height() / 2), ends[k][0]) << k;
        EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() / 2), ends[k][1]) << k;
    }
}

TEST_F(PlotWindowTest, EqualUnitsMakeAUnitAsLongAcrossAsUp) {
    Open(QStringLiteral("y, x"));
    InPlot<QCheckBox>("PLOT_EQUAL")->setChecked(true);
    WaitDone();
    const int w = Map()->width() - 1;
    const int h = Map()->height() - 1;
    const double perPixelX = (ReadAt({w, 0}).x - ReadAt({0, 0}).x) / w;
    const double perPixelY = (ReadAt({0, 0}).y - ReadAt({0, h}).y) / h;
    // Each end reads back within half a pixel of its point's.
    EXPECT_NEAR(perPixelX, perPixelY, perPixelX * 2.0 / std::min(w, h));
}

// A Calc of the main window that stops the plot's point in progress does
// not have it run again: the point counts as stopped, and its side effect
// happened once. The first point of the view spins until stopped; a global
// counts every run.
TEST_F(PlotWindowTest, APointTheMainCalcStopsIsNotRunAgain) {
    ShowPage(2);
    SetRanges(-1, 1, -1, 1);
    Sweep(QStringLiteral(
        "c = (globalThis.c|0) + 1; if (globalThis.spin) { spin = false; for (;;) {} } x + y"));
    Plot()->resize(PLOT_SIZE);
    Click("CHK_SIMPLE");
    Calc(QStringLiteral("spin = true; c"));
    const long long before = Text("TXT_IN").toLongLong();
    ASSERT_GT(before, 0) << Text("TXT_IN").toStdString();

    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Plot()));
    // The first batch starts at once and spins in its first point.
    QTest::qWait(300);
    Calc(QStringLiteral("c"));
    ASSERT_EQ(Text("TXT_IN").toLongLong(), before + 1) << "the spinning point had not started";
    WaitDone();
    EXPECT_TRUE(Status().contains(QStringLiteral(", 1 failed: Error: stopped")))
        << Status().toStdString();

    Calc(QStringLiteral("c"));
    const QSize points = Points();
    EXPECT_EQ(Text("TXT_IN").toLongLong(),
              before + static_cast<long long>(points.width()) * points.height());
}

// Values closer together than fixed decimals can tell apart still make a
// figure, drawn around the map with every point in.
TEST_F(PlotWindowTest, ValuesTooCloseForDecimalsAreDrawn) {
    Open(QStringLiteral("y, 0.001+x*1e-18"));
    EXPECT_FALSE(Map()->parentWidget()->grab().isNull());
    // The value at the left edge, x = -1, with every digit it has.
    EXPECT_EQ(ReadAt({0, 0}).f, QStringLiteral("f=0.000999999999999999"));
}

// A map of one value, zeros of both signs here, has a bar of that one colour.
TEST_F(PlotWindowTest, TheBarOfOneValueIsThatValuesColour) {
    Open(QStringLiteral("y, x*0"));
    QWidget* figure = Map()->parentWidget();
    const FigurePlan plan{.title = QStringLiteral("y, x*0"), .view = {{-1, 1}, {-1, 1}}};
    // The bar's place depends on the map's alone.
    const QRect bar =
        GRAPH_LayoutFigureAround(Map()->geometry(), figure->size(), plan, GRAPH_FigureFont()).bar;
    const QImage shot = figure->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRgb colour = MapPixel(Map()->width() / 2, Map()->height() / 2);
    // Every device row within the bar; on a scaled screen the frame's line
    // may reach into the rows it shares with the bar's ends.
    const int top = static_cast<int>(std::ceil(bar.top() * ratio)) + 1;
    const int bottom = static_cast<int>(std::floor((bar.bottom() + 1) * ratio)) - 2;
    ASSERT_LT(top, bottom);
    for (int y = top; y <= bottom; ++y)
        ASSERT_EQ(shot.pixel(static_cast<int>((bar.center().x() + 0.5) * ratio), y), colour) << y;
}

namespace {

void SendMouse(QWidget* map, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, at, map->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(map, &event);
}

// Whether every pixel of the shot's columns from `left` up to `right` is
// one of the not-computed pattern's colours, both of them found.
bool PatternBetween(const QImage& shot, int left, int right) {
    bool a = false;
    bool b = false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb pixel = shot.pixel(x, y) | 0xFF000000u;
            a = a || pixel == COLOUR_NOT_COMPUTED_A;
            b = b || pixel == COLOUR_NOT_COMPUTED_B;
            if (pixel != COLOUR_NOT_COMPUTED_A && pixel != COLOUR_NOT_COMPUTED_B)
                return false;
        }
    }
    return a && b;
}

} // namespace

// Where a pan uncovers the map, while dragging and once dropped until the
// new points come, the not-computed pattern shows, as the legend has it.
TEST_F(PlotWindowTest, PanningUncoversTheNotComputedPattern) {
    Open(QStringLiteral("x+y"));
    const QPoint from(Map()->width() / 2, Map()->height() / 2);
    const QPoint to = from + QPoint(40, 0);
    SendMouse(Map(), QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(Map(), QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    const qreal ratio = Map()->devicePixelRatioF();
    const int uncovered = static_cast<int>(std::floor(40 * ratio)) - 1;
    EXPECT_TRUE(PatternBetween(MapShot(), 0, uncovered));
    // The rest is the picture, moved along.
    EXPECT_FALSE(PatternBetween(MapShot(), uncovered + 2, MapShot().width()));
    SendMouse(Map(), QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    EXPECT_TRUE(PatternBetween(MapShot(), 0, uncovered));
    WaitDone();
    EXPECT_FALSE(PatternBetween(MapShot(), 0, 1));
}

// Bar labels wider than the column's usual room, of values a few doubles
// apart, make room: the map narrows, the view is made again at its size, and
// nothing reaches the figure's right edge.
TEST_F(PlotWindowTest, WideBarLabelsMakeRoomBesideTheMap) {
    Open(QStringLiteral("y, x"));
    const int usualWidth = Map()->width();
    Sweep(QStringLiteral("y, 1 + x*1e-15"));
    WaitDone();
    EXPECT_LT(Map()->width(), usualWidth);
    const QSize points = Points();
    EXPECT_TRUE(Status().startsWith(
        QStringLiteral("%1 \u00D7 %2 points").arg(points.width()).arg(points.height())))
        << Status().toStdString();
    const QImage shot =
        Map()->parentWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = shot.width() - 3; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
    }
}
