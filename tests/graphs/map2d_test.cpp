/*
 * Checks the grid drawn as a map of 2 x 2 pixel squares: grey by value, red for cells without a
 * valid result, and tinted beyond a threshold. Each test fills cells of the shared store ret_2d,
 * draws, and compares squares, the returned text about the extremes, or the range that drawing
 * leaves in ret_2d_min and ret_2d_max. Shades come from a cell's plot, while the text reports its
 * val. The picture keeps its pixels between draws of one test, so later draws have to paint over
 * earlier ones.
 */
#include "map2d.h"
#include "picture.h"
#include "scale.h"
#include "store_fixture.h"

namespace {

const std::string RED = ColourText(COLOUR_RED);
const std::string WHITE = ColourText(COLOUR_WHITE);
const std::string BLACK = ColourText(qRgb(0, 0, 0));

// Takes a level from 0 to 255; qRgb makes the colour opaque.
std::string GreyText(int level) {
    return ColourText(qRgb(level, level, level));
}

// The colour of the 2 x 2 square of cell (i, j), or "mixed" when its pixels differ.
std::string SquareColour(const QImage& image, int i, int j) {
    const std::string first = ColourAt(image, 2 * i, 2 * j);
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 2; ++dy) {
            if (ColourAt(image, 2 * i + dx, 2 * j + dy) != first) {
                // No "r,g,b,a" text equals this word, so an uneven square fails against whatever
                // colour is expected.
                return "mixed";
            }
        }
    }
    return first;
}

class Map2D : public StoreTest {
protected:
    QImage image = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));

    QString Draw(ThresholdMode mode = ThresholdMode::Off, int32_t level = 0) {
        return GRAPH_Draw2D(image, mode, level);
    }

    void ExpectUniform(const std::string& colour) {
        for (int y = 0; y < PICTURE_SIZE; ++y) {
            for (int x = 0; x < PICTURE_SIZE; ++x) {
                // ASSERT_EQ leaves this helper at the first wrong pixel, which avoids up to 202 *
                // 202 messages. It does not end the calling test.
                ASSERT_EQ(ColourAt(image, x, y), colour) << "at " << x << "," << y;
            }
        }
    }
};

TEST_F(Map2D, SquaresSitAtTwiceTheirIndex) {
    SetCell(0, 0, -3);
    SetCell(100, 0, 5);
    SetCell(100, 100, 1);
    SetCell(7, 100, 4.5);
    Draw();
    EXPECT_EQ(SquareColour(image, 0, 0), BLACK);
    EXPECT_EQ(SquareColour(image, 100, 0), WHITE);
    // On the range -3..5 the value 1 lies half way: 4 / 8 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(SquareColour(image, 100, 100), GreyText(128));
    EXPECT_EQ(SquareColour(image, 7, 100), GreyText(239)); // 7.5 / 8 of 255
    EXPECT_EQ(SquareColour(image, 1, 0), RED);
    EXPECT_EQ(SquareColour(image, 0, 1), RED);
    EXPECT_EQ(SquareColour(image, 50, 50), RED);
    EXPECT_DOUBLE_EQ(ret_2d_min, -3);
    EXPECT_DOUBLE_EQ(ret_2d_max, 5);
}

TEST_F(Map2D, LowestCellIsBlackAndHighestWhiteOnAnyRange) {
    // The width of the second range overflows a double, so shades must not depend on a plain high
    // - low.
    const std::pair<double, double> ranges[] = {{-3, 5}, {-1e308, 1e308}};
    for (auto [low, high] : ranges) {
        SCOPED_TRACE(testing::Message() << low << ".." << high);
        // The second pass overwrites the same three cells, so nothing of the first range is left
        // to influence it.
        SetCell(40, 60, low);
        SetCell(41, 60, high);
        SetCell(42, 60, low / 2 + high / 2);
        Draw();
        EXPECT_EQ(SquareColour(image, 40, 60), BLACK);
        EXPECT_EQ(SquareColour(image, 41, 60), WHITE);
        EXPECT_EQ(SquareColour(image, 42, 60), GreyText(128)); // lround(127.5)
    }
}

TEST_F(Map2D, TextReportsTheFirstCellOfTiedExtremes) {
    // This maximum has the smallest y index, so a scan in y-major order would report it, with
    // x=2.5, instead of cell (2, 3).
    SetCell(5, 1, 9);
    SetCell(2, 8, 9);  // same x index as the next, larger y index
    SetCell(2, 3, 9);  // first in x-major order: the maximum
    SetCell(9, 0, -4); // first of the tied minima by x index
    SetCell(9, 7, -4);
    SetCell(60, 0, -4);
    EXPECT_EQ(Draw(), "Max :\nx=1.00000000\ny=10.75000000\nval=9\n"
                      "Min :\nx=4.50000000\ny=10.00000000\nval=-4");
}

TEST_F(Map2D, ShadesFollowPlotWhileTextAndRangeChooseByVal) {
    // Folded values: the plot is squeezed into -1..1, the text keeps val.
    SetCell(0, 0, -5, -1);
    // Shaded by val, this cell would be black, as 0.25 is next to nothing on a range up to
    // 123456789012. Its plot 0 makes it mid grey.
    SetCell(1, 0, 0.25, 0);
    SetCell(2, 0, 123456789012, 1);
    EXPECT_EQ(Draw(), "Max :\nx=1.00000000\ny=10.00000000\nval=1.2345679e+011\n"
                      "Min :\nx=0.00000000\ny=10.00000000\nval=-5");
    // The range is kept in units of plot and widened at both ends, so it is not -5..123456789012.
    EXPECT_EQ(ret_2d_min, -1 - RANGE_MARGIN);
    EXPECT_EQ(ret_2d_max, 1 + RANGE_MARGIN);
    EXPECT_EQ(SquareColour(image, 0, 0), BLACK);
    EXPECT_EQ(SquareColour(image, 1, 0), GreyText(128));
    EXPECT_EQ(SquareColour(image, 2, 0), WHITE);
}

TEST_F(Map2D, AllZeroGridIsMidGreyOnTheWidenedRange) {
    // All cells tie, so both extremes are reported at cell (0, 0). The widened range places 0 half
    // way, at 127.5, which rounds to 128.
    FillGrid(0);
    EXPECT_EQ(Draw(), "Max :\nx=0.00000000\ny=10.00000000\nval=0\n"
                      "Min :\nx=0.00000000\ny=10.00000000\nval=0");
    EXPECT_EQ(ret_2d_min, -RANGE_MARGIN);
    EXPECT_EQ(ret_2d_max, RANGE_MARGIN);
    ExpectUniform(GreyText(128));
    Draw(ThresholdMode::Below, 200);
    // Level 128 is below 200, so red and green are halved to 64 and blue is filled up to 255.
    ExpectUniform(ColourText(qRgb(64, 64, 255)));
}

TEST_F(Map2D, ConstantGridTooLargeToWidenIsMidGreyAndTinted) {
    // 5 plus or minus RANGE_MARGIN is still 5 in a double, so the range stays empty and the shade
    // is the middle fallback, 128. The threshold treats it like any other level: 128 is above 100
    // and gets the green tint.
    FillGrid(5);
    Draw();
    ExpectUniform(GreyText(128));
    Draw(ThresholdMode::Above, 100);
    ExpectUniform(ColourText(qRgb(64, 255, 64)));
}

TEST_F(Map2D, GridWithoutValidCellIsAllRedWithEmptyText) {
    // The threshold is switched on to show that cells without a result stay red and take no tint.
    EXPECT_EQ(Draw(ThresholdMode::Below, 100), "");
    ExpectUniform(RED);
}

TEST_F(Map2D, ThresholdTintsStrictlyBelowInModeOneAndAboveInModeTwo) {
    // Levels 0, 200 and 255.
    SetCell(0, 0, 0);
    SetCell(1, 0, 200);
    SetCell(2, 0, 255);
    struct Case {
        int32_t mode, threshold;
        std::string low, middle, high;
    };
    const std::string grey200 = GreyText(200);
    // Tints halve by integer division, so 255 becomes 127. Level 200 is left alone in both modes
    // when the threshold is 200. Nothing lies below 0 or above 255, so mode 1 with 0 and mode 2
    // with 255 look like mode 0.
    const Case cases[] = {
        {0, 201, BLACK, grey200, WHITE},
        {1, 201, ColourText(qRgb(0, 0, 255)), ColourText(qRgb(100, 100, 255)), WHITE},
        {1, 200, ColourText(qRgb(0, 0, 255)), grey200, WHITE},
        {1, 199, ColourText(qRgb(0, 0, 255)), grey200, WHITE},
        {1, 0, BLACK, grey200, WHITE},
        {1, 255, ColourText(qRgb(0, 0, 255)), ColourText(qRgb(100, 100, 255)), WHITE},
        {2, 199, BLACK, ColourText(qRgb(100, 255, 100)), ColourText(qRgb(127, 255, 127))},
        {2, 200, BLACK, grey200, ColourText(qRgb(127, 255, 127))},
        {2, 201, BLACK, grey200, ColourText(qRgb(127, 255, 127))},
        {2, 255, BLACK, grey200, WHITE},
        {2, 0, BLACK, ColourText(qRgb(100, 255, 100)), ColourText(qRgb(127, 255, 127))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " threshold " << c.threshold);
        Draw(GRAPH_ModeOf(c.mode), c.threshold);
        EXPECT_EQ(SquareColour(image, 0, 0), c.low);
        EXPECT_EQ(SquareColour(image, 1, 0), c.middle);
        EXPECT_EQ(SquareColour(image, 2, 0), c.high);
        EXPECT_EQ(SquareColour(image, 3, 0), RED);
    }
}

TEST_F(Map2D, DrawsOnlyTheSquareOfALargerPicture) {
    image = QImage(300, 250, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // One valid cell alone makes an empty range, hence the mid grey.
    SetCell(100, 100, 1);
    Draw();
    EXPECT_EQ(SquareColour(image, 100, 100), GreyText(128));
    EXPECT_EQ(ColourAt(image, 201, 0), RED);
    EXPECT_EQ(ColourAt(image, 202, 0), ColourText(qRgb(0, 0, 255)));
    EXPECT_EQ(ColourAt(image, 0, 202), ColourText(qRgb(0, 0, 255)));
    EXPECT_EQ(ColourAt(image, 299, 249), ColourText(qRgb(0, 0, 255)));
}

TEST_F(Map2D, ClipsToASmallerPictureOfAnotherFormat) {
    image = QImage(51, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Cell 25 covers columns 50 and 51, but the picture ends at column 50, so only half of the
    // square is drawn.
    SetCell(25, 14, 1);
    Draw();
    // Drawing converts the caller's own picture, so its format can change.
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(ColourAt(image, 50, 29), GreyText(128));
    EXPECT_EQ(ColourAt(image, 49, 28), RED);
}

} // namespace
