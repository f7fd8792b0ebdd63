// Animations from the command line, through the real program: each frame is
// the figure --plot draws with --param giving the frame's value.
#include "program.h"

#include "animation_file.h"
#include "animation_reader.h"
#include "colours.h"
#include "view_frames.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class AnimationCommandLine : public ProgramFolderTest {
protected:
    // The figure --plot writes of the view with the parameter at this value.
    QImage Plot(const QStringList& view, const QString& name, double value) const {
        const QString param = name + u'=' + QString::number(value, 'g', 17);
        Run(view + QStringList{u"--param"_s, param, u"--plot"_s, u"frame.png"_s});
        return QImage(folder.filePath(u"frame.png"_s)).convertToFormat(QImage::Format_ARGB32);
    }
};

// The first of the palette's entries nearest to each pixel.
QImage NearestColours(const QImage& picture, const std::vector<QRgb>& palette) {
    QImage mapped = picture;
    for (int y = 0; y < mapped.height(); ++y) {
        for (int x = 0; x < mapped.width(); ++x) {
            const QRgb colour = mapped.pixel(x, y);
            const auto distance = [&](QRgb entry) {
                const int r = qRed(entry) - qRed(colour);
                const int g = qGreen(entry) - qGreen(colour);
                const int b = qBlue(entry) - qBlue(colour);
                return r * r + g * g + b * b;
            };
            mapped.setPixel(x, y,
                            *std::min_element(palette.begin(), palette.end(), [&](QRgb a, QRgb b) {
                                return distance(a) < distance(b);
                            }));
        }
    }
    return mapped;
}

// Whether the frames are the figures of their values, each shown for
// delayMs: exactly in a WebP, where a figure like the one before lengthens
// that one, and in the GIF's palette in a GIF.
void ExpectFramesArePlots(const AnimationFrames& read, const std::vector<QImage>& plots,
                          const QString& file, ColourMap colours, int delayMs) {
    const bool gif = GRAPH_AnimationKindOf(file) == AnimationKind::Gif;
    std::vector<QImage> shown;
    std::vector<int> delays;
    for (const QImage& plot : plots) {
        ASSERT_FALSE(plot.isNull());
        const QImage frame = gif ? NearestColours(plot, GRAPH_GifPalette(colours)) : plot;
        if (!gif && !shown.empty() && shown.back() == frame) {
            delays.back() += delayMs;
            continue;
        }
        shown.push_back(frame);
        delays.push_back(delayMs);
    }
    EXPECT_EQ(read.delaysMs, delays);
    ASSERT_EQ(read.frames.size(), shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k)
        EXPECT_TRUE(read.frames[k] == shown[k]) << "frame " << k;
}

TEST_F(AnimationCommandLine, EachFrameIsThePlotOfItsValue) {
    const QStringList view = {u"--sweep"_s, u"Math.sin(a*x)*Math.cos(y*10)"_s, u"--size"_s,
                              u"60x40"_s};
    const AnimationSpan span{.name = u"a", .from = 1, .to = 3, .frames = 3};
    const struct {
        QString file;
        QStringList figure; // as --plot takes them too
        ColourMap colours;
        QStringList timing;
        int delayMs;
    } cases[] = {
        {u"out.gif"_s, {}, ColourMap::Grey, {}, 50},
        {u"out.webp"_s, {}, ColourMap::Grey, {}, 50},
        {u"out.gif"_s,
         {u"--colors"_s, u"viridis"_s, u"--contours"_s, u"3"_s},
         ColourMap::Viridis,
         {u"--fps"_s, u"8"_s},
         130},
        {u"out.webp"_s,
         {u"--colors"_s, u"diverging"_s, u"--contours"_s, u"0"_s},
         ColourMap::Diverging,
         {u"--fps"_s, u"8"_s},
         125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.file + u' ' + c.figure.join(u' ')).toStdString());
        const ProgramRun run = Run(
            view + c.figure + c.timing +
            QStringList{u"--animate"_s, u"a=1:3"_s, u"--frames"_s, u"3"_s, u"--plot"_s, c.file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QByteArray());
        const AnimationFrames read = ReadAnimation(FileBytes(c.file));
        EXPECT_EQ(read.loopCount, 0);
        std::vector<QImage> plots;
        for (int k = 0; k < span.frames; ++k)
            plots.push_back(Plot(view + c.figure, u"a"_s, CALC_FrameValue(span, k)));
        ExpectFramesArePlots(read, plots, c.file, c.colours, c.delayMs);
    }
}

// Failed points of every frame are counted in one line with the first one's
// first line, and the animation is written whole all the same. So small a
// figure may elide its title's value: frames that look alike are one.
TEST_F(AnimationCommandLine, FailedPointsAreCountedOverTheFramesWithStatusOne) {
    const QStringList view = {u"--sweep"_s,
                              u"if (a > 2) throw new RangeError('big\\nmore'); Math.sin(a*x)+0*y"_s,
                              u"--size"_s, u"6x4"_s};
    const ProgramRun run = Run(view + QStringList{u"--animate"_s, u"a=1:3"_s, u"--frames"_s, u"5"_s,
                                                  u"--plot"_s, u"failing.webp"_s});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(OnlyLine(run.err),
              u"QUORV64: 48 points of 5 frames failed; the first: RangeError: big"_s);
    const AnimationFrames read = ReadAnimation(FileBytes(u"failing.webp"_s));
    const AnimationSpan span{.name = u"a", .from = 1, .to = 3, .frames = 5};
    std::vector<QImage> plots;
    for (int k = 0; k < span.frames; ++k)
        plots.push_back(Plot(view, u"a"_s, CALC_FrameValue(span, k)));
    ExpectFramesArePlots(read, plots, u"failing.webp"_s, ColourMap::Grey, 50);
    std::size_t distinct = 1;
    for (std::size_t k = 1; k < plots.size(); ++k)
        distinct += plots[k] != plots[k - 1];
    EXPECT_EQ(read.frames.size(), distinct);
}

// A text that reads no y animates as its curve: each frame is the curve
// --plot draws for its value.
TEST_F(AnimationCommandLine, ACurvesFramesAreItsPlots) {
    const QStringList view = {u"--sweep"_s, u"Math.sin(a*x*6)"_s, u"--size"_s, u"60x40"_s};
    const AnimationSpan span{.name = u"a", .from = 1, .to = 2, .frames = 3};
    const ProgramRun run = Run(view + QStringList{u"--animate"_s, u"a=1:2"_s, u"--frames"_s, u"3"_s,
                                                  u"--plot"_s, u"curve.webp"_s});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    std::vector<QImage> plots;
    for (int k = 0; k < span.frames; ++k)
        plots.push_back(Plot(view, u"a"_s, CALC_FrameValue(span, k)));
    EXPECT_NE(plots[0], plots[1]);
    ExpectFramesArePlots(ReadAnimation(FileBytes(u"curve.webp"_s)), plots, u"curve.webp"_s,
                         ColourMap::Grey, 50);
}

} // namespace
