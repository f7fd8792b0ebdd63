// The Calc command sweeping the grid: cells, pictures, texts and controls.
#include "store.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QSlider>

namespace {

constexpr QRgb WHITE = qRgb(255, 255, 255);
constexpr QRgb BLACK = qRgb(0, 0, 0);
constexpr QRgb RED = qRgb(255, 0, 0);

const char* const GRAPH_CONTROLS[] = {"BTN_COPY1D", "BTN_COPY2D", "BTN_1D_Export", "INF_1D_Y",
                                      "BTN_2D_Z"};

using SweepWindow = WindowTest;

TEST_F(SweepWindow, IntegerFormatsRoundEveryCell) {
    ChooseFormat(4);
    Sweep(QStringLiteral("x/2"));
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            ASSERT_EQ(ret_2d[i][j].err, 0) << i << "," << j;
            ASSERT_EQ(ret_2d[i][j].val, i == 100 ? 1.0 : 0.0) << i << "," << j;
        }
    }
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), BLACK);
    EXPECT_EQ(Pixel("IMG_2D", 201, 201), WHITE);
    EXPECT_EQ(Text("INF_1D_1A"), QLatin1String("y=0.00000000"));
    EXPECT_TRUE(
        Text("INF_2D_1").startsWith(QLatin1String("Max :\nx=1.00000000\ny=0.00000000\nval=1")));
}

TEST_F(SweepWindow, TheGraphsShowTheGridAndItsExtremes) {
    Sweep(QStringLiteral("x + y"));
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), BLACK);
    EXPECT_EQ(Pixel("IMG_2D", 201, 201), WHITE);
    // Row 0 of the 1D graph climbs from the bottom left to the top right.
    EXPECT_EQ(Pixel("IMG_1D", 0, 201), qRgb(72, 61, 139));
    EXPECT_EQ(Pixel("IMG_1D", 0, 0), WHITE);
    EXPECT_EQ(Text("INF_1D_1B"),
              QLatin1String("Max :\nx=1.00000000\nval=1\nMin :\nx=0.00000000\nval=0"));
    EXPECT_EQ(Text("INF_2D_1"), QLatin1String("Max :\nx=1.00000000\ny=1.00000000\nval=2\n"
                                              "Min :\nx=0.00000000\ny=0.00000000\nval=0"));
}

TEST_F(SweepWindow, ASweepEnablesTheGraphControlsAndEmptiesThePointerReadout) {
    SetText("INF_2D_2", QStringLiteral("old"));
    Sweep(QStringLiteral("'not a number'"));
    for (const char* name : GRAPH_CONTROLS)
        EXPECT_TRUE(Widget(name)->isEnabled()) << name;
    EXPECT_FALSE(Widget("INF_2D_Z")->isEnabled()) << "no threshold mode";
    EXPECT_TRUE(Text("INF_2D_2").isEmpty());
    EXPECT_TRUE(Text("INF_2D_1").isEmpty()) << "no valid cell";
    EXPECT_EQ(Pixel("IMG_2D", 100, 100), RED);

    Click("CHK_SIMPLE"); // back to Simple Mode: the graph controls stay
    for (const char* name : GRAPH_CONTROLS)
        EXPECT_TRUE(Widget(name)->isEnabled()) << name;
    EXPECT_EQ(Pixel("IMG_2D", 100, 100), RED);
}

// The bar follows the points started at the screen's rate, not point by point
// (the exact count is checked while a sweep hangs, with the running Calc).
TEST_F(SweepWindow, TheProgressBarCountsUpAndReturnsToZero) {
    auto* progress = Find<QProgressBar>("PRG_RUN");
    QList<int> seen;
    QObject::connect(progress, &QProgressBar::valueChanged, progress,
                     [&seen](int value) { seen << value; });
    // A pause in the middle of the sweep, which may otherwise end before the
    // bar is first refreshed.
    Sweep(QStringLiteral(
        "if (x == 0.5 && y == 0.5) { const end = Date.now() + 200; while (Date.now() < end); } x"));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), 0);
    for (qsizetype k = 0; k + 1 < seen.size(); ++k) {
        EXPECT_GE(seen[k], k == 0 ? 1 : seen[k - 1] + 1) << k;
        EXPECT_LE(seen[k], GRID_SIZE * GRID_SIZE) << k;
    }
    EXPECT_EQ(progress->maximum(), GRID_SIZE * GRID_SIZE);
}

// A library function that throws once x passes 0.5 ends the sweep at
// x index 51, y index 0; the cells before it keep their results.
TEST_F(SweepWindow, AFailureEndsTheSweepAndTheGraphsShowWhatCameBefore) {
    SetLibrary(
        QStringLiteral("function f(x, y) { if (x > 0.5) throw new Error('boom'); return x; }"));
    Sweep(QStringLiteral("f(x, y)"));
    EXPECT_TRUE(Text("TXT_IN").startsWith(QLatin1String("f(x, y)\nError: boom")))
        << Text("TXT_IN").toStdString();
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j)
            ASSERT_EQ(ret_2d[i][j].err, i <= 50 ? 0 : 1) << i << "," << j;
    EXPECT_EQ(Pixel("IMG_2D", 0, 0), BLACK);
    EXPECT_EQ(Pixel("IMG_2D", 101, 0), WHITE);
    EXPECT_EQ(Pixel("IMG_2D", 102, 0), RED);
    EXPECT_EQ(Pixel("IMG_1D", 102, 100), RED);
    for (const char* name : GRAPH_CONTROLS)
        EXPECT_TRUE(Widget(name)->isEnabled()) << name;
    EXPECT_EQ(Find<QProgressBar>("PRG_RUN")->value(), 0);
}

TEST_F(SweepWindow, TheRangeFieldsAndFoldingApplyToTheSweep) {
    SweepMode();
    Find<QDoubleSpinBox>("NUM_X0")->setValue(-1);
    Find<QCheckBox>("CHK_FOLD")->setChecked(true);
    Calc(QStringLiteral("x * 40"));
    EXPECT_EQ(ret_2d[0][0].val, -40);
    EXPECT_EQ(ret_2d[100][0].val, 40);
    EXPECT_EQ(ret_2d[100][0].plot, 1) << "folded";
    EXPECT_TRUE(Text("INF_2D_1").contains(QLatin1String("val=40"))) << "unfolded in the text";
}

} // namespace
