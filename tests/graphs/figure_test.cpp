#include "figure.h"
#include "figure_canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

FigurePlan Plan(const QString& title, bool folded) {
    return {title, {-2, 3, -1, 1}, GRAPH_ColourScale(ColourMap::Viridis, -0.5, 4), folded};
}

} // namespace

// The parts lie inside the figure and apart from each other, at any size.
TEST(Figure, PartsLieInsideAndApart) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    for (const QSize size : {QSize(800, 600), QSize(300, 200), QSize(2000, 1500)}) {
        const FigureLayout layout =
            GRAPH_LayoutFigure(size, Plan(QStringLiteral("x*y"), false), font);
        const QRect whole(QPoint(0, 0), size);
        for (const QRect& part :
             {layout.title, layout.map, layout.caption, layout.bar, layout.legend})
            EXPECT_TRUE(whole.contains(part)) << size.width();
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
