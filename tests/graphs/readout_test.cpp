/*
 * Checks the texts shown for a pointer position over the map or the graph, and for a threshold
 * level. The map readout takes its cell from ret_2d and the graph readout its sample from ret_1d,
 * with positions from pos_xy. The level text also needs the range left by the last GRAPH_Draw2D.
 */
#include "map2d.h"
#include "picture.h"
#include "readout.h"
#include "store_fixture.h"

#include <cmath>

namespace {

class Readout : public StoreTest {};

TEST_F(Readout, MapReadsTheCellUnderThePointer) {
    SetCell(0, 0, 1.5);
    SetCell(100, 100, -2, -0.96); // folded: the readout shows val
    SetCell(1, 100, 1234567891234);
    struct Case {
        int px, py;
        const char* text;
    };
    // Pixels are halved by integer division: (3, 200) is cell (1, 100), so x = 0.5 and y = 10 +
    // 25. Values show ten significant digits here, against eight in the map's own text.
    const Case cases[] = {
        {0, 0, "x=0.00000000\ny=10.00000000\nval=1.5"},
        {1, 1, "x=0.00000000\ny=10.00000000\nval=1.5"},
        {201, 201, "x=50.00000000\ny=35.00000000\nval=-2"},
        {3, 200, "x=0.50000000\ny=35.00000000\nval=1.234567891e+012"},
        {2, 0, "x=0.50000000\ny=10.00000000\nError"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRAPH_Readout2D(c.px, c.py), QString(c.text)) << c.px << "," << c.py;
    }
}

TEST_F(Readout, GraphReadsTheSliceSampleWhateverTheHeight) {
    // The slice is filled directly, without drawing, because the graph readout reads ret_1d alone.
    ret_1d[100] = {0, 0.000123456789012, 0.5};
    ret_1d[0] = {0, -7, -7};
    struct Case {
        int px, py;
        const char* text;
    };
    const Case cases[] = {
        {200, 0, "x=50.00000000\nval=0.000123456789"},
        {201, 201, "x=50.00000000\nval=0.000123456789"},
        {0, 77, "x=0.00000000\nval=-7"},
        {3, 5, "x=0.50000000\nError"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRAPH_Readout1D(c.px, c.py), QString(c.text)) << c.px << "," << c.py;
    }
}

// Level 0 is the smallest value the map was drawn with and 255 the largest;
// folded values read unfolded again.
TEST_F(Readout, TheThresholdLevelReadsAsAValueOnTheMapsRange) {
    struct Case {
        bool folded;
        double low, high;
        int level;
        const char* text;
    };
    // Level 51 is a fifth of 255, so on -1..3 it reads -1 + 0.8 = -0.2. On the empty range 5..5
    // the level makes no difference.
    const Case cases[] = {
        {false, -1, 3, 0, "level=0\nval=-1"},
        {false, -1, 3, 255, "level=255\nval=3"},
        {false, -1, 3, 51, "level=51\nval=-0.2"},
        {false, 5, 5, 128, "level=128\nval=5"},
        {false, -1e308, 1e308, 255, "level=255\nval=1e+308"},
        {true, -1, 2, 0, "level=0\nval=-1"},
        {true, -1, 2, 255, "level=255\nval=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CALC_Reset(ret_2d);
        const auto plot = [&c](double v) { return c.folded ? std::tanh(v) : v; };
        SetCell(0, 0, c.low, plot(c.low));
        SetCell(1, 1, c.high, plot(c.high));
        QImage map(PICTURE_SIZE, PICTURE_SIZE, QImage::Format_ARGB32);
        // The picture is not looked at; drawing it sets the range that GRAPH_LevelTip reads.
        GRAPH_Draw2D(map, ThresholdMode::Off, 0);
        EXPECT_EQ(GRAPH_LevelTip(c.level, c.folded), QString(c.text));
    }
}

TEST_F(Readout, BeforeAnySweepShowsPositionZeroAndError) {
    // SetUp has already filled in positions, so they are cleared again by reference.
    for (pos_pair& pos : pos_xy) {
        pos = {0, 0};
    }
    EXPECT_EQ(GRAPH_Readout2D(40, 40), QString("x=0.00000000\ny=0.00000000\nError"));
    EXPECT_EQ(GRAPH_Readout1D(40, 40), QString("x=0.00000000\nError"));
}

TEST_F(Readout, PositionsOutsideThePictureGiveNothing) {
    // -1 / 2 is 0 in integer division, so the bounds have to be checked on the pixel itself, or -1
    // would read cell 0.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {202, 5}, {5, 202}, {-500, 900}};
    for (auto [px, py] : outside) {
        EXPECT_EQ(GRAPH_Readout2D(px, py), std::nullopt) << px << "," << py;
        EXPECT_EQ(GRAPH_Readout1D(px, py), std::nullopt) << px << "," << py;
    }
}

} // namespace
