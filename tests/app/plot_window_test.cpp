// The plot window, driven through the main window as a user would.
#include "colours.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

// Long enough for a picture, short enough for quick tests.
constexpr QSize PLOT_SIZE(420, 320);
constexpr int DONE_MS = 60000;

struct Readout {
    double x;
    double y;
    QString f;
};

class PlotWindowTest : public WindowTest {
protected:
    void TearDown() override {
        if (QWidget* plot = Plot())
            plot->close();
        WindowTest::TearDown();
    }

    static QWidget* Plot() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("PlotWindow"))
                return widget;
        }
        return nullptr;
    }
    template <typename Control> static Control* InPlot(const char* name) {
        Control* control = Plot()->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QWidget* Map() { return InPlot<QWidget>("PLOT_MAP"); }
    static QString Status() { return InPlot<QLabel>("PLOT_STATUS")->text(); }

    // Sweeps, opens the plot with a double-click on the map and waits for
    // every point.
    void Open(const QString& expression) {
        ShowPage(2);
        SetRanges(-1, 1, -1, 1);
        Sweep(expression);
        QTest::mouseDClick(Widget("IMG_2D"), Qt::LeftButton, Qt::NoModifier, {50, 50});
        ASSERT_NE(Plot(), nullptr);
        ASSERT_TRUE(Plot()->isVisible());
        Plot()->resize(PLOT_SIZE);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Plot()));
        WaitDone();
    }

    void SetRanges(double x0, double x1, double y0, double y1) const {
        Find<QDoubleSpinBox>("NUM_X0")->setValue(x0);
        Find<QDoubleSpinBox>("NUM_X1")->setValue(x1);
        Find<QDoubleSpinBox>("NUM_Y0")->setValue(y0);
        Find<QDoubleSpinBox>("NUM_Y1")->setValue(y1);
    }

    static bool Done() { return Status().contains(QStringLiteral(" points in ")); }
    static void WaitDone() {
        ASSERT_TRUE(QTest::qWaitFor(Done, DONE_MS)) << Status().toStdString();
    }

    // The map's size in points, one per device pixel.
    static QSize Points() {
        const qreal ratio = Map()->devicePixelRatioF();
        return {static_cast<int>(std::lround(Map()->width() * ratio)),
                static_cast<int>(std::lround(Map()->height() * ratio))};
    }

    // The pointer's move is sent to the map itself, wherever the desktop's
    // pointer was left by earlier clicks.
    static Readout ReadAt(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Map()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Map(), &move);
        const QString text = InPlot<QLabel>("PLOT_READOUT")->text();
        static const QRegularExpression form(
            QStringLiteral("^x=(\\S+) y=(\\S+) (f=.*|f failed: .*|f not computed)$"));
        const QRegularExpressionMatch match = form.match(text);
        EXPECT_TRUE(match.hasMatch()) << '"' << text.toStdString() << '"';
        return {match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)};
    }

    // x and y are the map's logical pixels; on a scaled screen the grab holds
    // device pixels.
    static QRgb MapPixel(int x, int y) {
        const QImage shot = Map()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        return shot.pixel(std::clamp(static_cast<int>((x + 0.5) * ratio), 0, shot.width() - 1),
                          std::clamp(static_cast<int>((y + 0.5) * ratio), 0, shot.height() - 1));
    }

    static void Wheel(QPoint at, int notches) {
        QWheelEvent wheel(at, Map()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Map(), &wheel);
    }
};

int Grey(QRgb rgb) {
    return qRed(rgb) + qGreen(rgb) + qBlue(rgb);
}

} // namespace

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

TEST_F(PlotWindowTest, EveryPixelGetsAPointAndReadsTheExpressionThere) {
    Open(QStringLiteral("x*3 - y*y*2"));
    const QSize points = Points();
    EXPECT_TRUE(Status().startsWith(
        QStringLiteral("%1 \u00D7 %2 points in ").arg(points.width()).arg(points.height())))
        << Status().toStdString();
    for (const QPoint at : {QPoint(3, 4), QPoint(Map()->width() / 2, 17),
                            QPoint(Map()->width() - 2, Map()->height() - 3)}) {
        const Readout readout = ReadAt(at);
        ASSERT_TRUE(readout.f.startsWith(QStringLiteral("f="))) << readout.f.toStdString();
        const double expected = readout.x * 3 - readout.y * readout.y * 2;
        EXPECT_NEAR(readout.f.mid(2).toDouble(), expected, 1e-6) << at.x() << ", " << at.y();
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
    Sweep(QStringLiteral("x"));
    WaitDone();
    EXPECT_GT(Grey(MapPixel(w - 3, h / 2)), Grey(MapPixel(2, h / 2)));
}

// A failing point does not end the picture: the left half is a gradient,
// the right half failed, and the status counts the failures.
TEST_F(PlotWindowTest, FailedPointsAreDrawnAndCounted) {
    Open(QStringLiteral("x>0 ? undefinedName : x"));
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
    Wheel({Map()->width() / 2, Map()->height() / 2}, 1);
    WaitDone();
    EXPECT_NEAR(ReadAt(right).x - ReadAt(left).x, before / 2, before * 1e-6);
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
    Open(QStringLiteral("x"));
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
    // The batch in hand ends with its point in progress; then nothing more comes.
    QTest::qWait(50);
    const QString stopped = Status();
    QTest::qWait(100);
    EXPECT_EQ(Status(), stopped);
    EXPECT_TRUE(ReadAt({0, 0}).f.startsWith(QStringLiteral("f=")))
        << ReadAt({0, 0}).f.toStdString();
    EXPECT_NE(MapPixel(0, 0), COLOUR_NOT_COMPUTED_A);
}

TEST_F(PlotWindowTest, EachColourMapShowsItsPublishedEndsAtTheRangesEnds) {
    Open(QStringLiteral("x"));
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
    Open(QStringLiteral("x"));
    InPlot<QCheckBox>("PLOT_EQUAL")->setChecked(true);
    WaitDone();
    const int w = Map()->width() - 1;
    const int h = Map()->height() - 1;
    const double perPixelX = (ReadAt({w, 0}).x - ReadAt({0, 0}).x) / w;
    const double perPixelY = (ReadAt({0, 0}).y - ReadAt({0, h}).y) / h;
    EXPECT_NEAR(perPixelX, perPixelY, perPixelX * 1e-3);
}
