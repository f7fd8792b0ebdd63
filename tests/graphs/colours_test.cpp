#include "colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The ends of each map are those its authors publish.
TEST(ColourMaps, EachMapEndsInItsPublishedColours) {
    const struct {
        ColourMap map;
        QRgb low;
        QRgb high;
    } cases[] = {
        {ColourMap::Grey, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {ColourMap::Viridis, qRgb(0x44, 0x01, 0x54), qRgb(0xFD, 0xE7, 0x25)},
        {ColourMap::Cividis, qRgb(0x00, 0x22, 0x4E), qRgb(0xFE, 0xE8, 0x38)},
        {ColourMap::Diverging, qRgb(0x05, 0x30, 0x61), qRgb(0x67, 0x00, 0x1F)},
    };
    for (const auto& c : cases) {
        // The range 2 to 7 does not span zero, so the diverging map uses its full width here too
        // and reaches both end colours.
        const ColourScale scale = GRAPH_ColourScale(c.map, 2, 7);
        EXPECT_EQ(GRAPH_Colour(scale, 2), c.low) << GRAPH_ColourMapName(c.map);
        EXPECT_EQ(GRAPH_Colour(scale, 7), c.high) << GRAPH_ColourMapName(c.map);
        EXPECT_EQ(GRAPH_Palette(c.map).front(), c.low);
        EXPECT_EQ(GRAPH_Palette(c.map).back(), c.high);
    }
}

TEST(ColourMaps, TheDivergingMapIsWhiteAtZeroWhereTheRangeSpansIt) {
    const QRgb white = qRgb(0xF7, 0xF7, 0xF7);
    EXPECT_EQ(GRAPH_Colour(GRAPH_ColourScale(ColourMap::Diverging, -1, 3), 0), white);
    EXPECT_EQ(GRAPH_Colour(GRAPH_ColourScale(ColourMap::Diverging, -3, 1), 0), white);
    // The side that reaches less stops short of the darkest blue.
    EXPECT_NE(GRAPH_Colour(GRAPH_ColourScale(ColourMap::Diverging, -1, 3), -1),
              qRgb(0x05, 0x30, 0x61));
    // Widened ends stay symmetric.
    const ColourScale widened = GRAPH_ColourScale(ColourMap::Diverging, -1, 3, 0.5);
    // The margin is added to the larger distance from zero, 3 + 0.5 = 3.5, and mirrored. Widening
    // each end by itself would give -1.5 to 3.5 and move white away from zero.
    EXPECT_EQ(widened.low, -3.5);
    EXPECT_EQ(widened.high, 3.5);
    // A range on one side of zero uses the whole map, also one that starts at zero.
    EXPECT_EQ(GRAPH_Colour(GRAPH_ColourScale(ColourMap::Diverging, 0, 3, 0.1), -0.1),
              qRgb(0x05, 0x30, 0x61));
    EXPECT_EQ(GRAPH_Colour(GRAPH_ColourScale(ColourMap::Diverging, 1, 3), 1),
              qRgb(0x05, 0x30, 0x61));
}

TEST(ColourMaps, PointsWithoutAValueHaveColoursOfNoMap) {
    const QRgb specials[] = {COLOUR_FAILED, COLOUR_NOT_A_NUMBER, COLOUR_NOT_COMPUTED_A,
                             COLOUR_NOT_COMPUTED_B};
    for (const ColourMap map : COLOUR_MAPS) {
        const std::vector<QRgb>& palette = GRAPH_Palette(map);
        for (const QRgb special : specials)
            EXPECT_EQ(std::find(palette.begin(), palette.end(), special), palette.end())
                << GRAPH_ColourMapName(map);
    }
    // Four steps along one direction change the colour and four along both bring it back, as on a
    // chequerboard.
    EXPECT_NE(GRAPH_NotComputedColour(0, 0), GRAPH_NotComputedColour(4, 0));
    EXPECT_EQ(GRAPH_NotComputedColour(0, 0), GRAPH_NotComputedColour(4, 4));
}

// Published tables change smoothly: a mistyped entry shows as a jump.
TEST(ColourMaps, TablesChangeSmoothly) {
    for (const ColourMap map : COLOUR_MAPS) {
        const std::vector<QRgb>& palette = GRAPH_Palette(map);
        for (std::size_t k = 1; k < palette.size(); ++k) {
            // The channels are ints, so the differences may be negative and their sizes are
            // summed. A step of 4 in each channel gives 12, the largest jump allowed.
            const int jump = std::abs(qRed(palette[k]) - qRed(palette[k - 1])) +
                             std::abs(qGreen(palette[k]) - qGreen(palette[k - 1])) +
                             std::abs(qBlue(palette[k]) - qBlue(palette[k - 1]));
            EXPECT_LE(jump, 12) << GRAPH_ColourMapName(map) << " at " << k;
        }
    }
}

// The lookup for many values gives the colour of each value alone.
TEST(ColourMaps, ALookupGivesTheColoursOfItsScale) {
    const double values[] = {-1e300, -2, -1,    -0.5,         0,        0.25,     0.3333,
                             1,      7,  1e300, std::nan(""), HUGE_VAL, -HUGE_VAL};
    const ColourScale scales[] = {GRAPH_ColourScale(ColourMap::Viridis, -1, 1),
                                  GRAPH_ColourScale(ColourMap::Diverging, -0.5, 2),
                                  GRAPH_ColourScale(ColourMap::Grey, -1e308, 1e308),
                                  GRAPH_ColourScale(ColourMap::Cividis, 3, 3),
                                  {ColourMap::Grey, 0.01, 1e3, ScaleKind::Log},
                                  {ColourMap::Viridis, -50, 7, ScaleKind::SymLog, 0.1}};
    for (const ColourScale& scale : scales) {
        const ColourLookup lookup(scale);
        for (const double value : values)
            EXPECT_EQ(lookup(value), GRAPH_Colour(scale, value)) << value;
    }
}

// Log places values by their logarithm, each decade alike; values not above
// 0 lie below the range. Symmetric log is even within its band about 0 and
// logarithmic beyond, each sign the mirror of the other. Either way the
// infinities take the end colours, as values beyond the ends do.
TEST(ColourScales, LogAndSymmetricLogPlaceValuesByTheirAxis) {
    const std::vector<QRgb>& grey = GRAPH_Palette(ColourMap::Grey);
    const auto step = [&](const ColourScale& scale, double value) {
        return static_cast<int>(std::find(grey.begin(), grey.end(), GRAPH_Colour(scale, value)) -
                                grey.begin());
    };
    const ColourScale log{ColourMap::Grey, 1, 1e4, ScaleKind::Log};
    const ColourScale symlog{ColourMap::Grey, -1e4, 1e4, ScaleKind::SymLog, 1};
    const ColourScale linear = GRAPH_ColourScale(ColourMap::Grey, 1, 1e4);
    const struct {
        const char* name;
        const ColourScale& scale;
        double value;
        int step;
    } cases[] = {
        {"log, low end", log, 1, 0},
        {"log, a decade up", log, 10, 64},
        {"log, middle", log, 100, 128},
        {"log, a decade down", log, 1000, 191},
        {"log, high end", log, 1e4, 255},
        {"log, zero", log, 0, 0},
        {"log, negative", log, -5, 0},
        {"log, beyond", log, 1e9, 255},
        {"log, +Infinity", log, HUGE_VAL, 255},
        {"log, -Infinity", log, -HUGE_VAL, 0},
        {"linear, 100 near the low end", linear, 100, 3},
        {"symlog, zero", symlog, 0, 128},
        // A = 1/0.9 within the band, A + log10(|v|) beyond: 1e4 is at 5.11.
        {"symlog, the band's end", symlog, 1, 155},
        {"symlog, within the band", symlog, 0.5, 141},
        {"symlog, mirrored", symlog, -0.5, 114},
        {"symlog, two decades", symlog, 100, 205},
        {"symlog, two decades below", symlog, -100, 50},
        {"symlog, +Infinity", symlog, HUGE_VAL, 255},
        {"symlog, -Infinity", symlog, -HUGE_VAL, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(step(c.scale, c.value), c.step) << c.name;
}

// The transform and its inverse undo each other on both axes.
TEST(ColourScales, TransformsReadBack) {
    const ScaleTransform transforms[] = {
        {ScaleKind::Linear, 1}, {ScaleKind::Log, 1}, {ScaleKind::SymLog, 0.25}};
    for (const ScaleTransform& transform : transforms) {
        for (const double value : {-300.0, -0.25, -0.1, 0.0, 0.1, 0.25, 3.5, 1e12}) {
            if (transform.kind == ScaleKind::Log && value <= 0)
                continue;
            EXPECT_NEAR(transform.Inverse(transform.Forward(value)), value,
                        std::fabs(value) * 1e-12)
                << GRAPH_ScaleKindName(transform.kind) << " " << value;
        }
    }
}
