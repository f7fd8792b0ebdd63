/*
 * Checks how one row of the result grid is drawn as a curve, pixel by pixel, and what the texts
 * returned with it say. Each test puts cells into the shared store ret_2d, draws a row, and then
 * inspects the picture, the texts or the slice left in ret_1d. Sample k stands at column 2k. Its
 * height depends on the shared range ret_2d_min to ret_2d_max, so tests of heights first set that
 * range by hand or let GRAPH_Draw2D compute it.
 */
#include "graph1d.h"
#include "map2d.h"
#include "picture.h"
#include "store_fixture.h"

#include <vector>

namespace {

const std::string RED = ColourText(COLOUR_RED);
const std::string WHITE = ColourText(COLOUR_WHITE);
const std::string BLUE = ColourText(COLOUR_DARK_SLATE_BLUE);

class Graph1D : public StoreTest {
protected:
    QImage image = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));

    // A range that maps plot p straight onto pixel row 201 - p.
    static void SetRowScale() {
        // The fixture leaves the range at 0..0, so this has to run before Draw in a test that
        // counts on exact rows.
        ret_2d_min = 0;
        ret_2d_max = PICTURE_LAST;
    }

    RowTexts Draw(int row) { return GRAPH_Draw1D(image, row); }

    // The rows of a column that hold the colour.
    std::vector<int> RowsOf(int x, const std::string& colour) const {
        // Rows come out in ascending order. The scan stops at PICTURE_SIZE, so rows below the
        // square of a taller picture are not seen.
        std::vector<int> rows;
        for (int y = 0; y < PICTURE_SIZE; ++y) {
            if (ColourAt(image, x, y) == colour) {
                rows.push_back(y);
            }
        }
        return rows;
    }
};

TEST_F(Graph1D, FullRowIsOnePolylineEndingInAStub) {
    SetRowScale();
    for (int k = 0; k < GRID_SIZE; ++k) {
        SetCell(k, 4, k, (k * 37) % 202); // steep, shallow and flat segments
        SetCell(k, 5, 1000);              // neighbouring rows stay out of the graph
    }
    Draw(4);
    for (int k = 0; k < GRID_SIZE; ++k) {
        const int y = PICTURE_LAST - (k * 37) % 202;
        EXPECT_EQ(ColourAt(image, 2 * k, y), BLUE) << "sample " << k;
        EXPECT_EQ(ret_1d[k].err, 0) << "sample " << k;
        // val and plot differ for most samples, so a slice that mixed up the two fields would
        // show.
        EXPECT_EQ(ret_1d[k].val, k) << "sample " << k;
        EXPECT_EQ(ret_1d[k].plot, ret_2d[k][4].plot) << "sample " << k;
    }
    for (int x = 0; x < PICTURE_SIZE; ++x) {
        EXPECT_FALSE(RowsOf(x, BLUE).empty()) << "column " << x;
        EXPECT_TRUE(RowsOf(x, RED).empty()) << "column " << x;
    }
    // Sample 100 has plot 3700 % 202 = 64, hence row 137. Column 201 has no sample of its own and
    // holds only the stub.
    const int lastRow = PICTURE_LAST - (100 * 37) % 202;
    EXPECT_EQ(RowsOf(201, BLUE), std::vector<int>{lastRow});
}

TEST_F(Graph1D, LinesCoverBothEndPixels) {
    SetRowScale();
    SetCell(10, 0, 0, 201); // steep line down to the bottom row
    SetCell(11, 0, 0, 0);
    SetCell(12, 0, 0, 0); // flat line, then the stub
    Draw(0);
    EXPECT_EQ(ColourAt(image, 20, 0), BLUE);
    EXPECT_EQ(ColourAt(image, 22, 201), BLUE);
    EXPECT_EQ(ColourAt(image, 24, 201), BLUE);
    EXPECT_EQ(ColourAt(image, 25, 201), BLUE);
    // Column 26 belongs to cell 13, which is unset, so an error line stands there instead of the
    // curve.
    EXPECT_EQ(ColourAt(image, 26, 201), RED);
    EXPECT_EQ(RowsOf(0, RED).size(), 202u); // red lines run over the full height
    EXPECT_EQ(RowsOf(200, RED).size(), 202u);
}

TEST_F(Graph1D, IsolatedValidSampleIsOnlyAStub) {
    SetRowScale();
    SetCell(50, 9, 2, 81);
    Draw(9);
    // Plot 81 gives row 201 - 81 = 120; val 2 would give row 199.
    EXPECT_EQ(RowsOf(100, BLUE), std::vector<int>{120});
    EXPECT_EQ(RowsOf(101, BLUE), std::vector<int>{120});
    EXPECT_EQ(RowsOf(100, RED), std::vector<int>{});
    EXPECT_EQ(RowsOf(98, RED).size(), 202u);
    EXPECT_EQ(RowsOf(102, RED).size(), 202u);
    EXPECT_EQ(RowsOf(99, WHITE).size(), 202u);
    EXPECT_EQ(RowsOf(103, WHITE).size(), 202u);
}

TEST_F(Graph1D, RowWithoutValidSampleIsRedLinesAndNoTexts) {
    SetCell(3, 8, 1); // another row holds the valid cell
    const RowTexts texts = Draw(7);
    EXPECT_FALSE(texts.hasValid);
    EXPECT_EQ(texts.y, "");
    EXPECT_EQ(texts.extremes, "");
    for (int x = 0; x < PICTURE_SIZE; ++x) {
        EXPECT_EQ(RowsOf(x, x % 2 == 0 ? RED : WHITE).size(), 202u) << "column " << x;
    }
    // The slice comes from row 7, where cell 3 is still in the reset state, although cell 3 of row
    // 8 is valid.
    EXPECT_EQ(ret_1d[3].err, 1);
}

TEST_F(Graph1D, DrawsOnlyTheSquareOfALargerPicture) {
    image = QImage(260, 230, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    SetRowScale();
    // Cell 100 is the last one, so its stub ends in column 201, the last column of the square.
    SetCell(100, 0, 0, 0);
    Draw(0);
    const std::string background = ColourText(qRgb(0, 0, 255));
    EXPECT_EQ(ColourAt(image, 198, 201), RED);
    EXPECT_EQ(ColourAt(image, 201, 201), BLUE);
    EXPECT_EQ(ColourAt(image, 202, 201), background); // no pixel beyond the lines' ends
    EXPECT_EQ(ColourAt(image, 0, 202), background);
    EXPECT_EQ(ColourAt(image, 202, 0), background);
}

TEST_F(Graph1D, TextsReportTheLeftmostOfTiedExtremesByVal) {
    SetCell(4, 2, 7, 0.1);
    SetCell(9, 2, 7, 0.2);
    SetCell(1, 2, -2, -0.3);
    SetCell(6, 2, -2, -0.4); // the smallest plot, but not the first smallest val
    SetCell(8, 2, 123456789012, 0.5);
    // This cell has the largest plot, 3, yet it is not the maximum because val decides.
    SetCell(20, 2, 3);
    const RowTexts texts = Draw(2);
    EXPECT_TRUE(texts.hasValid);
    EXPECT_EQ(texts.y, "y=10.50000000");
    EXPECT_EQ(texts.extremes, "Max :\nx=4.00000000\nval=1.2345679e+011\n"
                              "Min :\nx=0.50000000\nval=-2");
    // With the large value gone, cells 4 and 9 tie at 7, and the left one gives x = 4 / 2 = 2.
    SetCell(8, 2, 1, 0.5);
    EXPECT_EQ(Draw(2).extremes, "Max :\nx=2.00000000\nval=7\nMin :\nx=0.50000000\nval=-2");
}

TEST_F(Graph1D, RangeEndsOfTheMapLieOnTheBottomAndTopRows) {
    struct Case {
        const char* what;
        double low, high;
    };
    // The second range is 2e308 wide, more than a double can hold, so a plain high - low would be
    // infinite.
    const Case cases[] = {{"ordinary range", -2.5, 40}, {"range too wide", -1e308, 1e308}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCell(0, 0, c.low);
        SetCell(1, 0, c.high);
        SetCell(2, 0, c.low / 2 + c.high / 2);
        SetCell(50, 50, 0);
        // The map has to be drawn before the curve, as this sets the range that the curve is
        // scaled by.
        GRAPH_Draw2D(image, ThresholdMode::Off, 0);
        Draw(0);
        EXPECT_EQ(ColourAt(image, 0, 201), BLUE);
        EXPECT_EQ(ColourAt(image, 2, 0), BLUE);
        EXPECT_EQ(ColourAt(image, 4, 100), BLUE); // 201 - lround(100.5)
    }
}

TEST_F(Graph1D, ZeroAndConstantGridsLieOnTheMiddleRow) {
    // Zero gets a range widened by a small margin at both ends, while 5 and -1e300 absorb the
    // margin and leave an empty range. Both ways end at step 101 of 201, which is row 100.
    for (double value : {0.0, 5.0, -1e300}) {
        SCOPED_TRACE(value);
        FillGrid(value);
        GRAPH_Draw2D(image, ThresholdMode::Off, 0);
        Draw(60);
        for (int x = 0; x < PICTURE_SIZE; ++x) {
            ASSERT_EQ(RowsOf(x, BLUE), std::vector<int>{100}) << "column " << x;
        }
    }
}

TEST_F(Graph1D, CurveFollowsPlotWhileTextsReportVal) {
    SetCell(0, 1, -5, -1);
    // Scaled by val, this sample would stand at 5.25 / 25 of the height, in row 159. Its plot 0 is
    // the middle of -1..1 and gives row 100.
    SetCell(1, 1, 0.25, 0);
    SetCell(2, 1, 20, 1);
    GRAPH_Draw2D(image, ThresholdMode::Off, 0);
    const RowTexts texts = Draw(1);
    EXPECT_EQ(ColourAt(image, 0, 201), BLUE);
    EXPECT_EQ(ColourAt(image, 2, 100), BLUE);
    EXPECT_EQ(ColourAt(image, 4, 0), BLUE);
    EXPECT_EQ(texts.extremes, "Max :\nx=1.00000000\nval=20\nMin :\nx=0.00000000\nval=-5");
}

} // namespace
