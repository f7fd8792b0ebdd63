#include "figure.h"
#include "figure_canvas.h"
#include "scale.h"
#include "view_ranges.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

FigurePlan Plan(const QString& title, bool folded) {
    return {title, {{-2, 3}, {-1, 1}}, GRAPH_ColourScale(ColourMap::Viridis, -0.5, 4), folded};
}

// Keeps the texts a figure draws, where it draws them, and nothing else.
class TextCanvas : public FigureCanvas {
public:
    struct Drawn {
        QRect box;
        QString text;
    };
    using FigureCanvas::FigureCanvas;

    void Line(QPoint, QPoint, QRgb) override {}
    void Frame(const QRect&, QRgb) override {}
    void Fill(const QRect&, QRgb) override {}
    void Image(const QRect&, const QImage&) override {}
    void Text(const QRect& box, Qt::Alignment, const QString& text, QRgb) override {
        texts.push_back({box, text});
    }
    void Polylines(const std::vector<std::vector<QPointF>>&, QRgb, const QString&) override {}

    std::vector<Drawn> texts;
};

std::vector<TextCanvas::Drawn> DrawnTexts(const FigureLayout& layout, const FigurePlan& plan,
                                          const QFont& font) {
    TextCanvas canvas(font);
    GRAPH_DrawFigure(canvas, layout, plan);
    return canvas.texts;
}

// The point of `count` along an axis whose value lies nearest `value`.
int NearestPoint(double value, int count, const std::function<double(int)>& valueAt) {
    int nearest = 0;
    for (int k = 1; k < count; ++k) {
        if (std::fabs(valueAt(k) - value) < std::fabs(valueAt(nearest) - value))
            nearest = k;
    }
    return nearest;
}

} // namespace

// The parts lie inside the figure and apart from each other, at any size.
TEST(Figure, PartsLieInsideAndApart) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    for (const QSize size : {QSize(800, 600), QSize(300, 200), QSize(2000, 1500)}) {
        const FigureLayout layout =
            GRAPH_LayoutFigure(size, Plan(QStringLiteral("x*y"), false), font);
        const QRect whole(QPoint(0, 0), size);
        for (const QRect& part : {layout.title, layout.map, layout.caption, layout.bar,
                                  layout.highEnd, layout.lowEnd, layout.legend})
            EXPECT_TRUE(whole.contains(part)) << size.width();
        // The pointed ends lie beyond the bar's frame, clear of the texts.
        const QRect framed = layout.bar.adjusted(-1, -1, 1, 1);
        for (const QRect& end : {layout.highEnd, layout.lowEnd}) {
            EXPECT_FALSE(end.intersects(framed));
            EXPECT_FALSE(end.intersects(layout.caption));
            EXPECT_FALSE(end.intersects(layout.legend));
            EXPECT_EQ(end.width(), framed.width());
        }
        EXPECT_LT(layout.highEnd.bottom(), layout.bar.top());
        EXPECT_GT(layout.lowEnd.top(), layout.bar.bottom());
        EXPECT_FALSE(layout.map.intersects(layout.bar));
        EXPECT_FALSE(layout.map.intersects(layout.legend));
        EXPECT_FALSE(layout.map.intersects(layout.title));
        EXPECT_FALSE(layout.bar.intersects(layout.legend));
        EXPECT_GE(layout.xTicks.size(), 2u);
        EXPECT_GE(layout.yTicks.size(), 2u);
        EXPECT_GE(layout.barTicks.size(), 2u);
    }
}

// The figure draws around the map and leaves the map's own pixels alone; a
// long title is cut short within the figure.
TEST(Figure, DrawingLeavesTheMapToItsOwner) {
    QImage image(640, 480, QImage::Format_ARGB32);
    const QRgb sentinel = qRgb(1, 2, 3);
    image.fill(sentinel);
    const FigurePlan plan = Plan(QString(500, QLatin1Char('y')) + QStringLiteral("END"), true);
    QPainter painter(&image);
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const FigureLayout layout = GRAPH_LayoutFigure(image.size(), plan, font);
    {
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
    EXPECT_EQ(image.pixel(layout.bar.center().x(), layout.bar.top()),
              GRAPH_Colour(*plan.scale, plan.scale->high));
    EXPECT_EQ(GRAPH_BarCaption(true).contains(QStringLiteral("folded")), true);
}

// On reversed axes each tick label stands at the pixel whose point has its
// value: x falling to the right, y falling upward.
TEST(Figure, TicksOfReversedAxesStandAtTheirValues) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const FigurePlan plan{QStringLiteral("x+y"), {{1, -1}, {2, -2}}, std::nullopt};
    const FigureLayout layout = GRAPH_LayoutFigure(QSize(500, 400), plan, font);
    const QRect& map = layout.map;
    ASSERT_GE(layout.xTicks.size(), 2u);
    ASSERT_GE(layout.yTicks.size(), 2u);
    const std::vector<TextCanvas::Drawn> texts = DrawnTexts(layout, plan, font);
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
        const int column = NearestPoint(
            tick.value, map.width(), [&](int c) { return CALC_ViewX(plan.view, map.width(), c); });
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
        plan.scale = GRAPH_ColourScale(c.map, c.value, c.value, RANGE_MARGIN);
        plan.constant = Tick{c.value, QLatin1String(c.label)};
        QImage image(500, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        const FigureLayout layout = GRAPH_LayoutFigure(image.size(), plan, font);
        const QRect& bar = layout.bar;
        std::vector<TextCanvas::Drawn> beside;
        for (const TextCanvas::Drawn& text : DrawnTexts(layout, plan, font)) {
            const int middle = text.box.center().y();
            if (text.box.left() > bar.right() && middle >= bar.top() && middle <= bar.bottom())
                beside.push_back(text);
        }
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_EQ(beside[0].text, QLatin1String(c.label));
        EXPECT_NEAR(beside[0].box.center().y(), bar.top() + bar.height() / 2.0, 1.0);
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter, font);
            GRAPH_DrawFigure(canvas, layout, plan);
        }
        const QRgb colour = GRAPH_Colour(*plan.scale, c.value);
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
        const auto count = [&](int row, QRgb colour) {
            int n = 0;
            for (int x = layout.highEnd.left(); x <= layout.highEnd.right(); ++x)
                n += image.pixel(x, row) == colour;
            return n;
        };
        for (const auto& end : ends) {
            const int x = end.place.center().x();
            if (!end.drawn) {
                for (int y = end.place.top(); y <= end.place.bottom(); ++y)
                    ASSERT_EQ(count(y, qRgb(255, 255, 255)), end.place.width()) << y;
                continue;
            }
            EXPECT_EQ(image.pixel(x, end.base), end.colour);
            EXPECT_GT(count(end.base, end.colour), count(end.apex, end.colour));
            EXPECT_GT(count(end.base, end.colour), end.place.width() / 2);
        }
    }
}
