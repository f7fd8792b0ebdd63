#include "readout.h"
#include "store_fixture.h"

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

TEST_F(Readout, BeforeAnySweepShowsPositionZeroAndError) {
    for (pos_pair& pos : pos_xy) {
        pos = {0, 0};
    }
    EXPECT_EQ(GRAPH_Readout2D(40, 40), QString("x=0.00000000\ny=0.00000000\nError"));
    EXPECT_EQ(GRAPH_Readout1D(40, 40), QString("x=0.00000000\nError"));
}

TEST_F(Readout, PositionsOutsideThePictureGiveNothing) {
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {202, 5}, {5, 202}, {-500, 900}};
    for (auto [px, py] : outside) {
        EXPECT_EQ(GRAPH_Readout2D(px, py), std::nullopt) << px << "," << py;
        EXPECT_EQ(GRAPH_Readout1D(px, py), std::nullopt) << px << "," << py;
    }
}

} // namespace
