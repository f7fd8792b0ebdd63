/*
 * Checks how a figure's parts are placed around its map and what is drawn in them. Apart from the
 * title test, which calls GRAPH_TitleLine alone, the tests build a FigurePlan, turn it into a
 * FigureLayout for a font, and then examine the layout's rectangles or draw it. Drawing goes
 * through one of two canvases: TextCanvas records texts with their boxes, so that wording and
 * position can be compared, while PainterCanvas paints into a QImage whose pixels are read back.
 * The same plan and font go to layout and drawing, as the boxes are laid out for them. Text is
 * measured throughout, so a QGuiApplication has to exist before the tests run.
 */
#include "figure.h"
#include "figure_canvas.h"
#include "scale.h"
#include "view_ranges.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The legend, the constant and the beyond flags keep their defaults here; tests that need them set
// them on the returned plan before laying it out.
FigurePlan Plan(const QString& title, bool folded) {
    return {title, {{-2, 3}, {-1, 1}}, GRAPH_ColourScale(ColourMap::Viridis, -0.5, 4), folded};
}

// Keeps the texts a figure draws, where it draws them, and nothing else.
class TextCanvas : public FigureCanvas {
public:
    // The box is the one handed to Text, not the reach of the letters. The alignment is dropped,
    // so a test that needs the edge of the letters works it out from the box and the font's
    // metrics.
    struct Drawn {
        QRect box;
        QString text;
    };
    using FigureCanvas::FigureCanvas;

    // The shapes are swallowed, so a figure can be drawn without a painter or an image behind it.
    void Line(QPoint, QPoint, QRgb) override {}
    void Frame(const QRect&, QRgb) override {}
    void Fill(const QRect&, QRgb) override {}
    void Image(const QRect&, const QImage&) override {}
    void Text(const QRect& box, Qt::Alignment, const QString& text, QRgb) override {
        texts.push_back({box, text});
    }
    void Polylines(const std::vector<std::vector<QPointF>>&, QRgb, const QString&) override {}

    // Kept in the order of drawing, which the legend test relies on when it compares whole lists.
    std::vector<Drawn> texts;
};

// Pass the font the layout was made with: the boxes come from the layout, and the canvas is
// constructed with this font.
std::vector<TextCanvas::Drawn> DrawnTexts(const FigureLayout& layout, const FigurePlan& plan,
                                          const QFont& font) {
    TextCanvas canvas(font);
    GRAPH_DrawFigure(canvas, layout, plan);
    return canvas.texts;
}

// The point of `count` along an axis whose value lies nearest `value`.
int NearestPoint(double value, int count, const std::function<double(int)>& valueAt) {
    // A plain scan that assumes no order, so it serves rising and falling axes alike. The strict
    // comparison keeps the first of two equally near points: for values -1, 0, 1 and a target of
    // 0.5 the distances are 1.5, 0.5, 0.5 and the result is 1. A count of 1 or less gives 0.
    int nearest = 0;
    for (int k = 1; k < count; ++k) {
        if (std::fabs(valueAt(k) - value) < std::fabs(valueAt(nearest) - value))
            nearest = k;
    }
    return nearest;
}

} // namespace

// The parts lie inside the figure and apart from each other, at any size,
// with the column as wide as the plan needs or wider.
TEST(Figure, PartsLieInsideAndApart) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    FigurePlan plan = Plan(QStringLiteral("x*y"), false);
    // Set before the layout is made, so that the legend checked below has entries.
    plan.legend = {.failed = true, .notComputed = true};
    // 0 leaves the column's width to the plan's own needs; 120 asks for at least that many pixels.
    for (const int leastColumn : {0, 120}) {
        for (const QSize size : {QSize(800, 600), QSize(300, 200), QSize(2000, 1500)}) {
            SCOPED_TRACE(testing::Message() << size.width() << ", column " << leastColumn);
            const FigureLayout layout = GRAPH_LayoutFigure(size, plan, font, leastColumn);
            const QRect whole(QPoint(0, 0), size);
            // QRect::contains is false for a null rectangle, so a part that was never placed fails
            // here too. The intersects checks below would let it pass, since a null rectangle
            // intersects nothing.
            for (const QRect& part : {layout.title, layout.map, layout.xName, layout.yName,
                                      layout.column, layout.caption, layout.bar, layout.legend})
                EXPECT_TRUE(whole.contains(part));
            for (const QRect& part : {layout.title, layout.xName, layout.yName, layout.column})
                EXPECT_FALSE(layout.map.intersects(part));
            EXPECT_TRUE(layout.column.contains(layout.bar));
            EXPECT_TRUE(layout.column.contains(layout.legend));
            EXPECT_FALSE(layout.bar.intersects(layout.legend));
            // The pointed ends lie beyond the bar's frame, clear of the texts.
            const QRect framed = layout.bar.adjusted(-1, -1, 1, 1);
            // The frame runs one pixel outside the bar on each side, so a bar 12 wide is framed at
            // 14, and both ends have to be 14 wide to line up with it.
            for (const QRect& end : {layout.highEnd, layout.lowEnd}) {
                EXPECT_TRUE(whole.contains(end));
                EXPECT_FALSE(end.intersects(framed));
                EXPECT_FALSE(end.intersects(layout.caption));
                EXPECT_FALSE(end.intersects(layout.legend));
                EXPECT_EQ(end.width(), framed.width());
            }
            // Rows count downward, so the high end above the bar has the smaller numbers.
            EXPECT_LT(layout.highEnd.bottom(), layout.bar.top());
            EXPECT_GT(layout.lowEnd.top(), layout.bar.bottom());
            EXPECT_GE(layout.column.width(), leastColumn);
            EXPECT_GE(layout.xTicks.size(), 2u);
            EXPECT_GE(layout.yTicks.size(), 2u);
            EXPECT_GE(layout.barTicks.size(), 2u);
        }
    }
}

// The axes are named, x below its labels in the middle of the map and y
// left of its labels halfway up, in the window as in a file.
TEST(Figure, TheAxesAreNamed) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const QFontMetricsF metrics(font);
    const FigurePlan plan = Plan(QStringLiteral("x+y"), false);
    // The first layout is given the whole figure's size and fits the map into it; the second is
    // given the map's size and puts the figure around it.
    for (const FigureLayout& layout : {GRAPH_LayoutFigure(QSize(500, 400), plan, font),
                                       GRAPH_LayoutFigureForMap(QSize(300, 200), plan, font)}) {
        const QRect& map = layout.map;
        std::optional<QRect> x;
        std::optional<QRect> y;
        // Both limits start at the map's edge and only move outward, so the names must clear the
        // map as well as the labels found.
        int xLabelsBottom = map.bottom();
        double yLabelsLeft = map.left();
        for (const TextCanvas::Drawn& text : DrawnTexts(layout, plan, font)) {
            // The names are matched by their exact text before any position is looked at. The
            // title, x+y, equals neither.
            if (text.text == QLatin1String("x"))
                x = text.box;
            else if (text.text == QLatin1String("y"))
                y = text.box;
            else if (text.box.top() > map.bottom())
                xLabelsBottom = std::max(xLabelsBottom, text.box.bottom());
            else if (text.box.right() < map.left()) // aligned right in its box
                yLabelsLeft = std::min(yLabelsLeft,
                                       text.box.right() + 1 - metrics.horizontalAdvance(text.text));
        }
        // An ASSERT leaves the test at once, so the optionals are not dereferenced below when a
        // name was not drawn.
        ASSERT_TRUE(x && y);
        EXPECT_GT(x->top(), xLabelsBottom);
        EXPECT_LT(x->bottom(), layout.whole.height());
        EXPECT_NEAR(x->center().x(), map.center().x(), 1.0);
        EXPECT_GE(y->left(), 0);
        // The letter's own width is added to the left of its box, so the box may be wider than the
        // letter without failing this.
        EXPECT_LT(y->left() + metrics.horizontalAdvance(QStringLiteral("y")), yLabelsLeft);
        EXPECT_NEAR(y->center().y(), map.center().y(), 1.0);
    }
}

// The legend lists the kinds of points the picture holds and no other. Its
// room stays for all, so that the bar keeps its length whatever comes in.
TEST(Figure, TheLegendListsTheKindsPresent) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    // The entries stand in the order they are expected to be drawn, the same for every
    // combination.
    const struct {
        FigureLegend legend;
        std::vector<const char*> entries;
    } cases[] = {
        {{}, {}},
        {{.failed = true}, {"failed"}},
        {{.notANumber = true}, {"not a number"}},
        {{.notComputed = true}, {"not computed"}},
        {{.failed = true, .notComputed = true}, {"failed", "not computed"}},
        {{true, true, true}, {"failed", "not a number", "not computed"}},
    };
    // Layouts of a plan with no legend entries are the reference that every case is measured
    // against.
    const FigurePlan without = Plan(QStringLiteral("f"), false);
    const FigureLayout fileWithout = GRAPH_LayoutFigureForMap(QSize(300, 200), without, font);
    const FigureLayout windowWithout = GRAPH_LayoutFigure(QSize(500, 400), without, font);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.size());
        FigurePlan plan = without;
        plan.legend = c.legend;
        const FigureLayout file = GRAPH_LayoutFigureForMap(QSize(300, 200), plan, font);
        const FigureLayout window = GRAPH_LayoutFigure(QSize(500, 400), plan, font);
        // A file's map size is given, so what could shift is the whole figure; a window's whole
        // size is given, so what could shift is the map. The bar is compared in both.
        EXPECT_EQ(file.whole, fileWithout.whole);
        EXPECT_EQ(file.bar, fileWithout.bar);
        EXPECT_EQ(window.map, windowWithout.map);
        EXPECT_EQ(window.bar, windowWithout.bar);
        for (const FigureLayout& layout : {file, window}) {
            std::vector<std::string> listed;
            for (const TextCanvas::Drawn& text : DrawnTexts(layout, plan, font)) {
                // The centre of a text's box decides whether it belongs to the legend, which sorts
                // out the title, the tick labels and the caption.
                if (layout.legend.contains(text.box.center()))
                    listed.push_back(text.text.toStdString());
            }
            EXPECT_EQ(listed, std::vector<std::string>(c.entries.begin(), c.entries.end()));
        }
    }
}

// A title is one line: the lines of an expression joined, blank ones left
// out, and a long one elided in the middle so that its start and its end,
// where the parameters' values stand, both show.
TEST(Figure, ATitleIsOneLine) {
    const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    // A break becomes a return sign with a space on each side, and the spaces around a line go:
    // the two before "s + x" vanish, while the three inside "x*y   a = 0.25" stay. A carriage
    // return with a line feed counts as one break, and the Unicode line and paragraph separators
    // count too. A text with a single line left gets no sign.
    const struct {
        QString title;
        QString line;
    } cases[] = {
        {QStringLiteral("x*y   a = 0.25"), QStringLiteral("x*y   a = 0.25")},
        {QStringLiteral("let s = 0;\n  s + x"), QStringLiteral("let s = 0; \u23CE s + x")},
        {QStringLiteral("a\r\nb\rc\u2028d\u2029e"),
         QStringLiteral("a \u23CE b \u23CE c \u23CE d \u23CE e")},
        {QStringLiteral("\n\n  x \n \n"), QStringLiteral("x")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRAPH_TitleLine(c.title, metrics, 1000), c.line) << c.title.toStdString();

    QString lines = QStringLiteral("first");
    for (int k = 0; k < 40; ++k)
        lines += QStringLiteral("\nline %1").arg(k);
    lines += QStringLiteral("   a = 0.25");
    for (const double width : {60.0, 200.0, 400.0}) {
        const QString line = GRAPH_TitleLine(lines, metrics, width);
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_TRUE(line.contains(QChar(0x2026))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1Char('\n')));
        // At 60 there is no room for the start and end texts looked for here, so only the width,
        // the ellipsis and the absence of breaks are checked.
        if (width > 100) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("first \u23CE line 0")))
                << line.toStdString();
            EXPECT_TRUE(line.endsWith(QStringLiteral("a = 0.25"))) << line.toStdString();
        }
    }
}

// The figure draws around the map and leaves the map's own pixels alone; a
// long title is cut short within the figure.
TEST(Figure, DrawingLeavesTheMapToItsOwner) {
    QImage image(640, 480, QImage::Format_ARGB32);
    // A pixel of the map that still has this colour after drawing was not painted over.
    const QRgb sentinel = qRgb(1, 2, 3);
    image.fill(sentinel);
    const FigurePlan plan = Plan(QString(500, QLatin1Char('y')) + QStringLiteral("END"), true);
    QPainter painter(&image);
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const FigureLayout layout = GRAPH_LayoutFigure(image.size(), plan, font);
    {
        // The block destroys the canvas while the painter it was given is still active; the
        // painter then ends before the image is read.
        PainterCanvas canvas(painter, font);
        GRAPH_DrawFigure(canvas, layout, plan);
    }
    painter.end();
    for (int y = layout.map.top(); y <= layout.map.bottom(); y += 7) {
        for (int x = layout.map.left(); x <= layout.map.right(); x += 7)
            ASSERT_EQ(image.pixel(x, y), sentinel) << x << ", " << y;
    }
    // The bar shows the map's colours from the low end at the bottom to the high end at the top.
    EXPECT_EQ(image.pixel(layout.bar.center().x(), layout.bar.bottom()),
              GRAPH_Colour(*plan.scale, plan.scale->low));
    // QRect::top() and bottom() are rows inside the bar, so its outermost rows must have exactly
    // the end colours, with no frame over them.
    EXPECT_EQ(image.pixel(layout.bar.center().x(), layout.bar.top()),
              GRAPH_Colour(*plan.scale, plan.scale->high));
    EXPECT_EQ(GRAPH_BarCaption(true).contains(QStringLiteral("folded")), true);
}

// On reversed axes each tick label stands at the pixel whose point has its
// value: x falling to the right, y falling upward.
TEST(Figure, TicksOfReversedAxesStandAtTheirValues) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    // Each range runs from its larger value to its smaller one. Without a scale the plan has no
    // colours to show, which leaves the axes as the subject.
    const FigurePlan plan{QStringLiteral("x+y"), {{1, -1}, {2, -2}}, std::nullopt};
    const FigureLayout layout = GRAPH_LayoutFigure(QSize(500, 400), plan, font);
    const QRect& map = layout.map;
    ASSERT_GE(layout.xTicks.size(), 2u);
    ASSERT_GE(layout.yTicks.size(), 2u);
    const std::vector<TextCanvas::Drawn> texts = DrawnTexts(layout, plan, font);
    // The label alone would not do: both ranges include values such as 0 and 0.5, so one text may
    // stand on both axes. The place tells them apart, below the map for x and left of it for y.
    const auto drawn = [&](const QString& label, const std::function<bool(const QRect&)>& where) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
            return t.text == label && where(t.box);
        });
        return found == texts.end() ? std::optional<QRect>() : found->box;
    };
    for (const Tick& tick : layout.xTicks) {
        const std::optional<QRect> box =
            drawn(tick.label, [&](const QRect& b) { return b.top() > map.bottom(); });
        ASSERT_TRUE(box) << tick.label.toStdString();
        // The expected pixel is found by searching the values of the map's points, independently
        // of how the layout places its ticks.
        const int column = NearestPoint(
            tick.value, map.width(), [&](int c) { return CALC_ViewX(plan.view, map.width(), c); });
        // Half a pixel is added to reach the middle of the column: column 20 of a map that starts
        // at 50 has its middle at 70.5. The label's centre may be off by one pixel.
        EXPECT_NEAR(box->left() + box->width() / 2.0, map.left() + column + 0.5, 1.0)
            << tick.label.toStdString();
    }
    for (const Tick& tick : layout.yTicks) {
        const std::optional<QRect> box =
            drawn(tick.label, [&](const QRect& b) { return b.right() < map.left(); });
        ASSERT_TRUE(box) << tick.label.toStdString();
        const int row = NearestPoint(tick.value, map.height(),
                                     [&](int r) { return CALC_ViewY(plan.view, map.height(), r); });
        EXPECT_NEAR(box->top() + box->height() / 2.0, map.top() + row + 0.5, 1.0)
            << tick.label.toStdString();
    }
}

// A map whose values are all one value has a bar of that value's colour,
// labelled with it alone in the middle.
TEST(Figure, TheBarOfAConstantMapShowsItsValueAlone) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    // The labels are written in different styles on purpose of comparison: the bar has to show the
    // plan's text as given, such as "1.00000000e+000", and not a number it formats itself.
    const struct {
        ColourMap map;
        double value;
        const char* label;
    } cases[] = {
        {ColourMap::Grey, 0, "0"},
        {ColourMap::Viridis, 1, "1.00000000e+000"},
        {ColourMap::Diverging, -2.5, "-2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FigurePlan plan = Plan(QStringLiteral("c"), false);
        // Both ends are the same value, so the margin is what is left to give the scale a width.
        plan.scale = GRAPH_ColourScale(c.map, c.value, c.value, RANGE_MARGIN);
        plan.constant = Tick{c.value, QLatin1String(c.label)};
        QImage image(500, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        const FigureLayout layout = GRAPH_LayoutFigure(image.size(), plan, font);
        const QRect& bar = layout.bar;
        std::vector<TextCanvas::Drawn> beside;
        for (const TextCanvas::Drawn& text : DrawnTexts(layout, plan, font)) {
            const int middle = text.box.center().y();
            // Keeps the texts right of the bar whose middle falls within its rows, which is where
            // tick labels would stand; a second label there fails the count below.
            if (text.box.left() > bar.right() && middle >= bar.top() && middle <= bar.bottom())
                beside.push_back(text);
        }
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_EQ(beside[0].text, QLatin1String(c.label));
        EXPECT_NEAR(beside[0].box.top() + beside[0].box.height() / 2.0,
                    bar.top() + bar.height() / 2.0, 1.0);
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter, font);
            GRAPH_DrawFigure(canvas, layout, plan);
        }
        const QRgb colour = GRAPH_Colour(*plan.scale, c.value);
        // Every row is read, since a bar drawn as the usual run of colours could still match in
        // one of them.
        for (int y = bar.top(); y <= bar.bottom(); ++y)
            ASSERT_EQ(image.pixel(bar.center().x(), y), colour) << y;
    }
}

// Where values lie beyond an end, the bar points there: a triangle in the
// end's colour, widest at the bar and narrowing away from it; elsewhere the
// figure's ground.
TEST(Figure, TheBarPointsBeyondTheEndsPastWhichValuesLie) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    for (const ScaleBeyond beyond : {ScaleBeyond{true, true}, ScaleBeyond{false, true},
                                     ScaleBeyond{true, false}, ScaleBeyond{false, false}}) {
        SCOPED_TRACE(testing::Message() << beyond.low << beyond.high);
        FigurePlan plan = Plan(QStringLiteral("x"), false);
        plan.beyond = beyond;
        QImage image(500, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        const FigureLayout layout = GRAPH_LayoutFigure(image.size(), plan, font);
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter, font);
            GRAPH_DrawFigure(canvas, layout, plan);
        }
        // The base is the row next to the bar: the bottom row of the high end, which lies above
        // the bar, and the top row of the low end, which lies below it. An infinity lies past any
        // finite end and so asks for the colour used beyond it.
        const struct {
            const QRect& place;
            bool drawn;
            QRgb colour;
            int base; // the row beside the bar
            int apex;
        } ends[] = {
            {layout.highEnd, beyond.high, GRAPH_Colour(*plan.scale, HUGE_VAL),
             layout.highEnd.bottom(), layout.highEnd.top()},
            {layout.lowEnd, beyond.low, GRAPH_Colour(*plan.scale, -HUGE_VAL), layout.lowEnd.top(),
             layout.lowEnd.bottom()},
        };
        // Counts the pixels of one colour in a row. The columns are those of highEnd for both
        // ends, so the counts for lowEnd rely on it spanning the same columns.
        const auto count = [&](int row, QRgb colour) {
            int n = 0;
            for (int x = layout.highEnd.left(); x <= layout.highEnd.right(); ++x)
                n += image.pixel(x, row) == colour;
            return n;
        };
        for (const auto& end : ends) {
            const int x = end.place.center().x();
            // With nothing beyond this end, each row must be white across its full width, the
            // colour the image was filled with.
            if (!end.drawn) {
                for (int y = end.place.top(); y <= end.place.bottom(); ++y)
                    ASSERT_EQ(count(y, qRgb(255, 255, 255)), end.place.width()) << y;
                continue;
            }
            EXPECT_EQ(image.pixel(x, end.base), end.colour);
            // More colour at the base than at the apex shows that the shape narrows away from the
            // bar; more than half the width at the base rules out a thin line. For an end 14 wide
            // that means at least 8 pixels.
            EXPECT_GT(count(end.base, end.colour), count(end.apex, end.colour));
            EXPECT_GT(count(end.base, end.colour), end.place.width() / 2);
        }
    }
}
