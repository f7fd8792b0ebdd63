// Animations as files: the frames of real figures read back as a viewer
// shows them, their times and their looping.
#include "animation_file.h"
#include "animation_reader.h"

#include "colours.h"
#include "figure_file.h"
#include "view_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Draws small figures, encodes them as GIF or WebP and decodes the bytes again, so the checks see
// the animation a viewer would play. Figure and Figures make the frames, WrittenAndRead passes
// them through an AnimationWriter and ReadAnimation, and the tests compare pixels, delays and loop
// counts with what went in. WebP is held to exact pixels, GIF to the nearest entries of a palette
// that depends on the colour map alone. A writer takes frames of one size, then Finish once; after
// that both Add and Finish throw.
constexpr int WIDTH = 60;
constexpr int HEIGHT = 40;

// The figure of a view of sin(3x + a)·y over 0..1 each way, for parameter
// a: a block of failed points and a column of results that are not numbers,
// a contour level, and the value of a in the title.
QImage Figure(ColourMap colours, double a) {
    const ViewJob job{.expression = u"Math.sin(3*x + a)*y",
                      .ranges = {{0, 1}, {0, 1}},
                      .width = WIDTH,
                      .height = HEIGHT,
                      .parameters = {{u"a", a}}};
    ViewPoints points(WIDTH, HEIGHT);
    for (int row = 0; row < HEIGHT; ++row) {
        for (int column = 0; column < WIDTH; ++column) {
            // The value is worked out here from the job's own coordinates, so it must be kept in
            // step with the expression text above.
            const double v = std::sin(3 * CALC_ViewX(job, column) + a) * CALC_ViewY(job, row);
            // Failed points fill 5 rows of 8 columns and the other special points column 57, 40
            // points each, which leaves 2320 of the 2400 with a value.
            if (row < 5 && column < 8)
                points.Add({{column, row}, PointState::Failed, 0, 0, u"Error: no"});
            else if (column == WIDTH - 3)
                points.Add({{column, row}, PointState::NotANumber, 0, 0, u"word"});
            else
                points.Add({{column, row}, PointState::Value, v, v, {}});
        }
    }
    const ViewFigure figure = GRAPH_ViewFigure(job, points, colours, {0, {0.25}});
    return GRAPH_FigureImage(figure.plan, figure.map);
}

std::vector<QImage> Figures(ColourMap colours, int count) {
    std::vector<QImage> figures;
    // The parameter runs 0, 0.5, 1 and so on to make neighbouring frames differ. Equal neighbours
    // would be merged in a WebP, and the tests that count its frames or delays would fail.
    for (int k = 0; k < count; ++k)
        figures.push_back(Figure(colours, 0.5 * k));
    return figures;
}

AnimationFrames WrittenAndRead(AnimationKind kind, ColourMap colours, double fps,
                               const std::vector<QImage>& frames) {
    AnimationWriter writer(kind, colours, fps);
    for (const QImage& frame : frames)
        writer.Add(frame);
    return ReadAnimation(writer.Finish());
}

// The first of the palette's entries nearest to the colour.
QRgb Nearest(const std::vector<QRgb>& palette, QRgb colour) {
    // Squared distance over red, green and blue, with alpha left out. It is at most 3 * 255 * 255
    // = 195075, well within an int.
    const auto distance = [&](QRgb entry) {
        const int r = qRed(entry) - qRed(colour);
        const int g = qGreen(entry) - qGreen(colour);
        const int b = qBlue(entry) - qBlue(colour);
        return r * r + g * g + b * b;
    };
    // min_element keeps the earliest of equal distances, so the palette's order decides ties. The
    // palette must not be empty, since the result is dereferenced.
    return *std::min_element(palette.begin(), palette.end(),
                             [&](QRgb a, QRgb b) { return distance(a) < distance(b); });
}

bool Holds(const std::vector<QRgb>& colours, QRgb colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

std::string Name(ColourMap colours) {
    return GRAPH_ColourMapName(colours);
}

TEST(AnimationFile, WebpFramesAreTheFiguresExactly) {
    for (const ColourMap colours : COLOUR_MAPS) {
        SCOPED_TRACE(Name(colours));
        const std::vector<QImage> figures = Figures(colours, 3);
        const AnimationFrames read = WrittenAndRead(AnimationKind::Webp, colours, 20, figures);
        ASSERT_EQ(read.frames.size(), figures.size());
        // No tolerance is allowed: a lossy encoding would fail here.
        for (std::size_t k = 0; k < figures.size(); ++k)
            EXPECT_TRUE(read.frames[k] == figures[k]) << "frame " << k;
    }
}

TEST(AnimationFile, GifFramesAreTheNearestColoursOfOnePalette) {
    for (const ColourMap colours : COLOUR_MAPS) {
        SCOPED_TRACE(Name(colours));
        // Asked for once per map, without the frames: each frame is held to this same palette.
        const std::vector<QRgb> palette = GRAPH_GifPalette(colours);
        const std::vector<QRgb>& map = GRAPH_Palette(colours);
        const std::vector<QImage> figures = Figures(colours, 3);
        const AnimationFrames read = WrittenAndRead(AnimationKind::Gif, colours, 20, figures);
        ASSERT_EQ(read.frames.size(), figures.size());
        for (std::size_t k = 0; k < figures.size(); ++k) {
            const QImage& figure = figures[k];
            const QImage& frame = read.frames[k];
            // Stops the test before pixels are compared by position in images of different sizes.
            ASSERT_EQ(frame.size(), figure.size());
            int mapPixels = 0;
            for (int y = 0; y < figure.height(); ++y) {
                for (int x = 0; x < figure.width(); ++x) {
                    const QRgb given = figure.pixel(x, y);
                    // Each pixel is judged by its own colour alone, so dithering, which spreads
                    // error to neighbours, would fail.
                    ASSERT_EQ(frame.pixel(x, y), Nearest(palette, given))
                        << "frame " << k << " at " << x << ", " << y;
                    // A colour of the map is in the palette itself, at distance 0, so it has to
                    // come back unchanged and not merely close.
                    if (Holds(map, given)) {
                        ++mapPixels;
                        ASSERT_EQ(frame.pixel(x, y), given) << "frame " << k;
                    }
                }
            }
            // Keeps the exact check above from passing with hardly a pixel tested: more than 1200
            // pixels must have had a colour of the map.
            EXPECT_GT(mapPixels, WIDTH * HEIGHT / 2) << "frame " << k;
        }
    }
}

// The map's colours come first, each once and exactly; the colours figures
// draw follow in their order as far as room remains.
TEST(AnimationFile, TheGifPaletteHoldsTheMapThenTheFiguresColours) {
    // The order is the order of precedence when few entries are left.
    const std::vector<QRgb> drawn = {qRgb(255, 255, 255), FIGURE_INK, FIGURE_FRAME, COLOUR_FAILED,
                                     COLOUR_NOT_A_NUMBER};
    for (const ColourMap colours : COLOUR_MAPS) {
        SCOPED_TRACE(Name(colours));
        const std::vector<QRgb> palette = GRAPH_GifPalette(colours);
        ASSERT_EQ(palette.size(), 256u);
        std::vector<QRgb> expected;
        for (const QRgb colour : GRAPH_Palette(colours)) {
            if (!Holds(expected, colour))
                expected.push_back(colour);
        }
        // A map of 254 distinct colours, for example, leaves two entries: white and the ink take
        // them if the map lacks both, and the frame's colour finds no room.
        for (const QRgb colour : drawn) {
            if (!Holds(expected, colour) && expected.size() < palette.size())
                expected.push_back(colour);
        }
        // Only the start of the palette is fixed here. Entries past the expected ones may be
        // anything, as long as the loop below finds no duplicate.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), palette.begin()));
        for (std::size_t k = 0; k < palette.size(); ++k)
            EXPECT_EQ(std::count(palette.begin(), palette.end(), palette[k]), 1) << k;
    }
    // Viridis repeats two of its colours: the paper and the ink have room.
    EXPECT_TRUE(Holds(GRAPH_GifPalette(ColourMap::Viridis), qRgb(255, 255, 255)));
    EXPECT_TRUE(Holds(GRAPH_GifPalette(ColourMap::Viridis), FIGURE_INK));
}

// Frame k starts at k·1000/fps ms rounded in a WebP, each GIF frame lasts
// 100/fps hundredths rounded, at least one, and both loop forever; a frame
// lasts at most what a GIF can state.
TEST(AnimationFile, FramesTakeTheirTimeAndTheAnimationLoops) {
    const std::vector<QImage> figures = Figures(ColourMap::Viridis, 3);
    // At 7 fps a GIF frame lasts 100/7 = 14.3, so 14 hundredths or 140 ms, while WebP frames start
    // at 0, 143, 286 and end at 429. At 300 fps the GIF's 0.33 rounds to 0 and is raised to 1
    // hundredth; the WebP times 0, 3, 7, 10 give 3, 4, 3, so rounding errors do not add up. At
    // 0.001 fps the million milliseconds are cut to 65535 hundredths, the largest 16-bit delay.
    const struct {
        double fps;
        std::vector<int> gif;
        std::vector<int> webp;
    } cases[] = {
        {20, {50, 50, 50}, {50, 50, 50}},
        {7, {140, 140, 140}, {143, 143, 143}},
        {100, {10, 10, 10}, {10, 10, 10}},
        {300, {10, 10, 10}, {3, 4, 3}},
        {0.001, {655350, 655350, 655350}, {655350, 655350, 655350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        const AnimationFrames gif =
            WrittenAndRead(AnimationKind::Gif, ColourMap::Viridis, c.fps, figures);
        EXPECT_EQ(gif.delaysMs, c.gif);
        // Both formats state endless looping as a count of 0.
        EXPECT_EQ(gif.loopCount, 0);
        const AnimationFrames webp =
            WrittenAndRead(AnimationKind::Webp, ColourMap::Viridis, c.fps, figures);
        EXPECT_EQ(webp.delaysMs, c.webp);
        EXPECT_EQ(webp.loopCount, 0);
    }
}

// A frame the same as the one before is shown as long as two: the GIF keeps
// it, the WebP lengthens the one before.
TEST(AnimationFile, AFrameLikeTheOneBeforeTakesItsTime) {
    const QImage figure = Figure(ColourMap::Cividis, 1);
    const QImage other = Figure(ColourMap::Cividis, 2);
    const std::vector<QImage> frames = {figure, figure, other};
    const AnimationFrames gif = WrittenAndRead(AnimationKind::Gif, ColourMap::Cividis, 10, frames);
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_TRUE(gif.frames[1] == gif.frames[0]);
    EXPECT_FALSE(gif.frames[2] == gif.frames[1]);
    const AnimationFrames webp =
        WrittenAndRead(AnimationKind::Webp, ColourMap::Cividis, 10, frames);
    // Three frames went in, but the repeated one has no frame of its own; stopping here keeps the
    // indexing below in range.
    ASSERT_EQ(webp.frames.size(), 2u);
    EXPECT_TRUE(webp.frames[0] == figure);
    EXPECT_TRUE(webp.frames[1] == other);
    // At 10 fps a frame takes 100 ms, so the merged pair takes 200 and the total stays 300.
    EXPECT_EQ(webp.delaysMs, (std::vector<int>{200, 100}));
}

TEST(AnimationFile, WhatCannotBeAnAnimationThrows) {
    const QImage figure = Figure(ColourMap::Grey, 0);
    for (const AnimationKind kind : {AnimationKind::Gif, AnimationKind::Webp}) {
        SCOPED_TRACE(kind == AnimationKind::Gif ? "GIF" : "WebP");
        // An animation needs at least one frame, and the lack of one shows only at Finish.
        AnimationWriter empty(kind, ColourMap::Grey, 20);
        EXPECT_THROW(empty.Finish(), std::runtime_error);

        AnimationWriter writer(kind, ColourMap::Grey, 20);
        writer.Add(figure);
        // One column narrower than the first frame, which sets the size for those after it.
        EXPECT_THROW(writer.Add(figure.copy(0, 0, figure.width() - 1, figure.height())),
                     std::runtime_error);
        EXPECT_THROW(writer.Add(QImage()), std::runtime_error);
        // The frames before stay whole.
        EXPECT_EQ(ReadAnimation(writer.Finish()).frames.size(), 1u);
        // Finish has used the writer up, so even a frame of the right size is now refused.
        EXPECT_THROW(writer.Add(figure), std::runtime_error);
        EXPECT_THROW(writer.Finish(), std::runtime_error);

        // The rate is checked on construction, with a different exception type from the errors
        // above. NaN needs its own case because it compares false with everything, so a test for
        // fps <= 0 alone would let it through.
        for (const double fps : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()})
            EXPECT_THROW(AnimationWriter(kind, ColourMap::Grey, fps), std::invalid_argument) << fps;
    }
}

TEST(AnimationFile, TheSuffixNamesTheKind) {
    // Case is ignored and only the last suffix counts: the dot in "dir.x" does not matter,
    // "a.gif.svg" is no GIF, and "gif" without a dot has no suffix at all.
    const struct {
        const char* path;
        std::optional<AnimationKind> kind;
    } cases[] = {
        {"a.gif", AnimationKind::Gif},   {"dir.x/A.GIF", AnimationKind::Gif},
        {"a.webp", AnimationKind::Webp}, {"a.WebP", AnimationKind::Webp},
        {"a.png", std::nullopt},         {"gif", std::nullopt},
        {"a.gif.svg", std::nullopt},     {"a.webp~", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRAPH_AnimationKindOf(QString::fromLatin1(c.path)), c.kind) << c.path;
}

} // namespace
