// After a sweep: the row slider, the threshold control and the pointer
// readouts.
#include "window_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Drives the graph pages with keys, clicks and pointer moves, and checks captions, readouts and
// pixels against values worked out by hand. Apart from the first test, each one runs a sweep
// before it uses a graph control. The usual expression, y + x / 100, gives values that show both
// the row and the column they came from, so a mix-up of the two appears in the readout.
class GraphControls : public WindowTest {
protected:
    // Every row holds its own y; x adds a hundredth of itself.
    void SweepTheGrid() const { Sweep(QStringLiteral("y + x / 100")); }

    void PressOn(const char* slider, Qt::Key key) const {
        auto* control = Find<QSlider>(slider);
        control->setFocus();
        QTest::keyClick(control, key);
    }
};

TEST_F(GraphControls, BeforeAnySweepThePointerReadsPositionZeroAndError) {
    ShowPage(1);
    QTest::mouseMove(Widget("IMG_1D"), QPoint(10, 10));
    ShowPage(2);
    QTest::mouseMove(Widget("IMG_2D"), QPoint(13, 17));
    EXPECT_EQ(Text("INF_1D_2"), QLatin1String("x=0.00000000\nError"));
    EXPECT_EQ(Text("INF_2D_2"), QLatin1String("x=0.00000000\ny=0.00000000\nError"));
}

TEST_F(GraphControls, SliderKeysMoveTheRowOfThe1DGraph) {
    SweepTheGrid();
    ShowPage(1);
    const struct {
        Qt::Key key;
        const char* y;
    } steps[] = {
        {Qt::Key_Right, "y=0.01000000"},
        {Qt::Key_PageUp, "y=0.06000000"},
        {Qt::Key_End, "y=1.00000000"},
        {Qt::Key_Home, "y=0.00000000"},
    };
    // Each key starts from the row the last one left: Right goes from row 0 to 1, PageUp adds five
    // to reach 0.06, then End and Home jump to the last and first rows.
    for (const auto& step : steps) {
        // Without this text the emptiness check below would also pass for a readout that was never
        // filled.
        SetText("INF_1D_2", QStringLiteral("stale"));
        PressOn("INF_1D_Y", step.key);
        EXPECT_EQ(Text("INF_1D_1A"), QLatin1String(step.y));
        EXPECT_TRUE(Text("INF_1D_2").isEmpty()) << "a redraw empties the pointer readout";
    }
}

TEST_F(GraphControls, ThePointerReadsTheSampleUnderIt) {
    SweepTheGrid();
    ShowPage(1);
    // Two pixels show one sample, so pixel 201 is column 201 / 2 = 100, x = 1. The row is still 0,
    // which makes the value 0 + 1 / 100.
    QTest::mouseMove(Widget("IMG_1D"), QPoint(201, 7));
    EXPECT_EQ(Text("INF_1D_2"), QLatin1String("x=1.00000000\nval=0.01"));
    ShowPage(2);
    // Here y grows downward. At (3, 200) the column is 3 / 2 = 1 and the row 200 / 2 = 100, so the
    // value is 1 + 0.01 / 100 = 1.0001.
    const struct {
        QPoint at;
        const char* text;
    } points[] = {
        {{1, 1}, "x=0.00000000\ny=0.00000000\nval=0"},
        {{3, 200}, "x=0.01000000\ny=1.00000000\nval=1.0001"},
        {{201, 201}, "x=1.00000000\ny=1.00000000\nval=1.01"},
    };
    for (const auto& point : points) {
        QTest::mouseMove(Widget("IMG_2D"), point.at);
        EXPECT_EQ(Text("INF_2D_2"), QLatin1String(point.text));
    }
}

TEST_F(GraphControls, ThresholdClicksCycleThroughTheModes) {
    SweepTheGrid();
    ShowPage(2);
    const struct {
        const char* caption;
        bool sliderEnabled;
    } modes[] = {{"LT", true}, {"GT", true}, {"-", false}};
    // The mode carries over from click to click, so the rows must stay in click order.
    for (const auto& mode : modes) {
        Click("BTN_2D_Z");
        EXPECT_EQ(Find<QPushButton>("BTN_2D_Z")->text(), QLatin1String(mode.caption));
        EXPECT_EQ(Widget("INF_2D_Z")->isEnabled(), mode.sliderEnabled) << mode.caption;
    }
}

// On a map of values from -1 to 3, folded or not, the slider's tooltip gives
// its level as a value of the function.
TEST_F(GraphControls, TheThresholdSlidersTooltipGivesItsLevelInTheFunctionsUnits) {
    SweepMode();
    ShowPage(2);
    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded);
        if (Find<QCheckBox>("CHK_FOLD")->isChecked() != folded) {
            ShowPage(0);
            Click("CHK_FOLD");
            ShowPage(2);
        }
        Calc(QStringLiteral("x * 4 - 1"));
        const QWidget* slider = Widget("INF_2D_Z");
        // A click on a threshold that is already on would move it to the next mode.
        if (!slider->isEnabled())
            Click("BTN_2D_Z");
        PressOn("INF_2D_Z", Qt::Key_Home);
        EXPECT_EQ(slider->toolTip(), QStringLiteral("level=0\nval=-1"));
        PressOn("INF_2D_Z", Qt::Key_End);
        EXPECT_EQ(slider->toolTip(), QStringLiteral("level=255\nval=3"));
    }
}

TEST_F(GraphControls, TheThresholdSliderTintsTheMapAndSurvivesASweep) {
    SweepTheGrid();
    ShowPage(2);
    Click("BTN_2D_Z"); // LT at level 0: nothing is below it
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), qRgb(0, 0, 0));
    PressOn("INF_2D_Z", Qt::Key_End); // level 255: all but the top are below
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), qRgb(0, 0, 255));
    // The largest value, 1 + 1 / 100, sits at level 255 itself, so LT leaves it white.
    EXPECT_EQ(Pixel("IMG_2D", 201, 201), qRgb(255, 255, 255));

    // The blue corner needs both LT and level 255; at level 0 it would be black again.
    Click("BTN_CALC");
    EXPECT_TRUE(Widget("INF_2D_Z")->isEnabled());
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), qRgb(0, 0, 255));
}

} // namespace
