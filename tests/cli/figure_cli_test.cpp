// Figures of awkward views through the real program: values a few doubles
// apart, values near zero, little room, one value everywhere and reversed
// ranges.
#include "program.h"
#include "qstring_print.h"

#include "figure.h"
#include "figure_file.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct SvgText {
    QPointF at; // the anchor's x and the baseline's y
    QString text;
};

class FigureCommandLine : public ProgramFolderTest {
protected:
    // The texts of an SVG figure the program wrote, in the order written;
    // fails the test where the file does not parse.
    std::vector<SvgText> Texts(const QString& name) const {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        std::vector<SvgText> texts;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text"_s)
                continue;
            const QPointF at(xml.attributes().value(u"x"_s).toDouble(),
                             xml.attributes().value(u"y"_s).toDouble());
            texts.push_back({at, xml.readElementText()});
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return texts;
    }

    // The labels written beside the colour bar, in the order written.
    QStringList BarLabels(const QString& name, const FigureLayout& layout) const {
        const QRect& bar = layout.bar;
        const int line = static_cast<int>(std::ceil(QFontMetricsF(GRAPH_FigureFont()).height()));
        QStringList labels;
        for (const SvgText& text : Texts(name)) {
            if (text.at.x() > bar.right() && text.at.y() >= bar.top() &&
                text.at.y() <= bar.bottom() + line / 2)
                labels.append(text.text);
        }
        return labels;
    }
};

// The figure's parts for a view the program draws at a size, as the
// program lays them out: they depend on the title, the ranges and the size.
FigureLayout Layout(const QString& expression, const ViewRanges& view, QSize size) {
    const FigurePlan plan{.title = expression, .view = view};
    return GRAPH_LayoutFigureForMap(size, plan, GRAPH_FigureFont());
}

// Every value of sin^2 + cos^2 is 1 or a double next to it: ticks and
// levels come at a step the doubles tell apart, and the program ends.
TEST_F(FigureCommandLine, ValuesAFewDoublesApartGetTicksAndLevels) {
    const QString expression = u"Math.sin(x)**2+Math.cos(x)**2+0*y"_s;
    const QSize size(200, 100);
    for (const QStringList& contours : {QStringList{}, QStringList{u"--contours"_s, u"10"_s}}) {
        SCOPED_TRACE(contours.join(u' ').toStdString());
        const ProgramRun run = Run(QStringList{u"--sweep"_s, expression, u"--size"_s, u"200x100"_s,
                                               u"--plot"_s, u"figure.svg"_s} +
                                   contours);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QStringList labels =
            BarLabels(u"figure.svg"_s, Layout(expression, {{0, 1}, {0, 1}}, size));
        ASSERT_FALSE(labels.isEmpty());
        for (const QString& label : labels)
            EXPECT_NEAR(label.toDouble(), 1, 3e-16) << label.toStdString();
    }
}

// A figure is drawn whatever room its axes and bar have, and whatever its
// values: zeros, whose bar spans only the smallest margin, a single point,
// and values so close that fixed decimals cannot part them.
TEST_F(FigureCommandLine, FiguresOfLittleRoomOrTinyRangesAreDrawn) {
    const struct {
        const char* expression;
        const char* size;
    } cases[] = {
        {"x*0", "200x10"},  {"x*0", "200x40"},
        {"x*0", "200x100"}, {"x < 0.5 ? 0 : 1e-39", "200x40"},
        {"x+y", "1x1"},     {"0.001+x*1e-18", "200x60"},
    };
    for (const auto& c : cases) {
        for (const QString& name : {u"figure.png"_s, u"figure.svg"_s}) {
            SCOPED_TRACE(testing::Message()
                         << c.expression << " at " << c.size << " as " << name.toStdString());
            const ProgramRun run = Run({u"--sweep"_s, QLatin1String(c.expression), u"--size"_s,
                                        QLatin1String(c.size), u"--plot"_s, name});
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(run.err, QByteArray());
            if (name.endsWith(u".png"_s))
                EXPECT_FALSE(QImage(folder.filePath(name)).isNull());
            else
                EXPECT_FALSE(Texts(name).empty());
        }
    }
}

// Where every point has one value, the bar is that value's colour and
// names that value alone, as the readout writes it: the shortest text that
// reads back as it, whatever --format says.
TEST_F(FigureCommandLine, TheBarOfOneValueNamesItAlone) {
    const struct {
        QStringList arguments;
        const char* label;
    } cases[] = {
        {{u"--sweep"_s, u"0*y"_s}, "0"},
        {{u"--sweep"_s, u"1+0*y"_s}, "1"},
        {{u"--sweep"_s, u"x*0*(1+y)"_s, u"--x=-1:1"_s}, "0"}, // -0 on the left half
        {{u"--sweep"_s, u"1+0*y"_s, u"--format"_s, u"%.8e"_s}, "1"},
        {{u"--sweep"_s, u"1+0*y"_s, u"--fold"_s}, "0.7615941559557649"},
    };
    const QSize size(60, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const QStringList view = c.arguments + QStringList{u"--size"_s, u"60x50"_s, u"--plot"_s};
        ASSERT_EQ(Run(view + QStringList{u"figure.svg"_s}).status, 0);
        ASSERT_EQ(Run(view + QStringList{u"figure.png"_s}).status, 0);
        const double x0 = c.arguments.contains(u"--x=-1:1"_s) ? -1 : 0;
        const FigureLayout layout = Layout(c.arguments[1], {{x0, 1}, {0, 1}}, size);
        EXPECT_EQ(BarLabels(u"figure.svg"_s, layout), QStringList{QLatin1String(c.label)});
        const QImage figure(folder.filePath(u"figure.png"_s));
        const QRgb colour = figure.pixel(layout.map.center());
        for (int y = layout.bar.top(); y <= layout.bar.bottom(); ++y)
            ASSERT_EQ(figure.pixel(layout.bar.center().x(), y), colour) << y;
    }
}

// The bar's labels, from its low end, follow the scale: powers of ten on
// Log, the fixed ends where given.
TEST_F(FigureCommandLine, TheBarsLabelsFollowTheScale) {
    const QString expression = u"10**(x*4)+0*y"_s;
    const QSize size(60, 200);
    const struct {
        QStringList arguments;
        QStringList labels;
    } cases[] = {
        {{u"--scale"_s, u"log"_s}, {u"1"_s, u"10"_s, u"100"_s, u"1000"_s, u"10000"_s}},
        {{u"--scale"_s, u"log"_s, u"--vmin"_s, u"10"_s, u"--vmax"_s, u"1000"_s},
         {u"10"_s, u"100"_s, u"1000"_s}},
        {{u"--vmin"_s, u"0"_s, u"--vmax"_s, u"1"_s},
         {u"0"_s, u"0.2"_s, u"0.4"_s, u"0.6"_s, u"0.8"_s, u"1"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun run = Run(QStringList{u"--sweep"_s, expression, u"--size"_s, u"60x200"_s,
                                               u"--plot"_s, u"figure.svg"_s} +
                                   c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(BarLabels(u"figure.svg"_s, Layout(expression, {{0, 1}, {0, 1}}, size)), c.labels);
    }
}

// Reversed ranges give reversed axes with their labels: x falling to the
// right, y falling upward.
TEST_F(FigureCommandLine, ReversedRangesHaveLabelledReversedAxes) {
    const QSize size(300, 200);
    ASSERT_EQ(Run({u"--sweep"_s, u"x+y"_s, u"--x=1:-1"_s, u"--y=2:0"_s, u"--size"_s, u"300x200"_s,
                   u"--plot"_s, u"figure.svg"_s})
                  .status,
              0);
    const QRect map = Layout(u"x+y"_s, {{1, -1}, {2, 0}}, size).map;
    std::vector<SvgText> below;
    std::vector<SvgText> left;
    for (const SvgText& text : Texts(u"figure.svg"_s)) {
        if (text.text == u"x"_s || text.text == u"y"_s) // the axes' names
            continue;
        if (text.at.x() < map.left())
            left.push_back(text);
        else if (text.at.y() > map.bottom() && text.at.x() <= map.right() + 1)
            below.push_back(text);
    }
    ASSERT_GE(below.size(), 3u);
    ASSERT_GE(left.size(), 3u);
    std::sort(below.begin(), below.end(),
              [](const SvgText& a, const SvgText& b) { return a.at.x() < b.at.x(); });
    std::sort(left.begin(), left.end(),
              [](const SvgText& a, const SvgText& b) { return a.at.y() < b.at.y(); });
    EXPECT_EQ(below.front().text.toDouble(), 1);
    EXPECT_EQ(below.back().text.toDouble(), -1);
    EXPECT_EQ(left.front().text.toDouble(), 0);
    EXPECT_EQ(left.back().text.toDouble(), 2);
    for (std::size_t k = 1; k < below.size(); ++k)
        EXPECT_LT(below[k].text.toDouble(), below[k - 1].text.toDouble());
    for (std::size_t k = 1; k < left.size(); ++k)
        EXPECT_GT(left[k].text.toDouble(), left[k - 1].text.toDouble());
}

// The title is the expression and its parameters' values, on one line, or
// the one --title gives, alone; an empty one keeps the expression's.
TEST_F(FigureCommandLine, TheTitleIsTheExpressionsOrTheOneGiven) {
    const struct {
        QStringList arguments;
        const char* title;
    } cases[] = {
        {{u"--sweep"_s, u"a*x"_s}, "a*x   a = 0.25"},
        {{u"--sweep"_s, u"a*x"_s, u"--title"_s, u"Waves"_s}, "Waves"},
        {{u"--sweep"_s, u"a*x"_s, u"--title"_s, u"first\n  second"_s}, "first \u23CE second"},
        {{u"--sweep"_s, u"a*x"_s, u"--title"_s, u""_s}, "a*x   a = 0.25"},
        {{u"--sweep"_s, u"let s = a;\ns * x"_s}, "let s = a; \u23CE s * x   a = 0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun run =
            Run(c.arguments + QStringList{u"--param"_s, u"a=0.25"_s, u"--size"_s, u"60x40"_s,
                                          u"--plot"_s, u"figure.svg"_s});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const std::vector<SvgText> texts = Texts(u"figure.svg"_s);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().text, QString::fromUtf8(c.title)); // the title comes first
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const SvgText& text) { return text.text.contains(u"a = "_s); }),
                  title.contains(u"a = "_s) ? 1 : 0);
    }
}

} // namespace
