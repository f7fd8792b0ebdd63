#include "figure_file.h"

#include "figure_canvas.h"
#include "plot_curve.h"
#include "svg_canvas.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace {

// The resolution PNG files state: 100 dpi, the toolkit's own without a
// screen. A screen has its own (the offscreen one 96), which would make the
// bytes of a picture depend on where, and beside what, it is drawn.
constexpr int DOTS_PER_METRE = 3937;

// Everything of the figure, the map first so that nothing else is covered.
// A map drawn narrower than its pixels takes its lines along.
void Draw(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan,
          const QImage& map) {
    if (plan.curve) {
        GRAPH_DrawCurve(canvas, layout.map, map.size(), *plan.curve);
        GRAPH_DrawFigure(canvas, layout, plan);
        return;
    }
    canvas.Image(layout.map, map);
    if (layout.map.size() == map.size()) {
        GRAPH_DrawContours(canvas, layout.map.topLeft(), plan.contours);
    } else if (!plan.contours.empty()) {
        QImage lines;
        GRAPH_PaintContourOverlay(lines, plan.contours, map.size());
        canvas.Image(layout.map, lines);
    }
    GRAPH_DrawFigure(canvas, layout, plan);
}

QImage Picture(const FigureLayout& layout, const FigurePlan& plan, const QImage& map,
               const QFont& font) {
    QImage image(layout.whole, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, font);
    Draw(canvas, layout, plan, map);
    return image;
}

} // namespace

QFont GRAPH_FigureFont() {
    // Sized in pixels, so that the screen's resolution changes nothing.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

QByteArray GRAPH_PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("the picture could not be encoded as PNG");
    return bytes;
}

QByteArray GRAPH_PngFile(const QImage& picture) {
    QImage stated = picture;
    stated.setDotsPerMeterX(DOTS_PER_METRE);
    stated.setDotsPerMeterY(DOTS_PER_METRE);
    return GRAPH_PngBytes(stated);
}

QImage GRAPH_FigureImage(const FigurePlan& plan, const QImage& map) {
    const QFont font = GRAPH_FigureFont();
    return Picture(GRAPH_LayoutFigureForMap(map.size(), plan, font), plan, map, font);
}

QByteArray GRAPH_FigureSvg(const FigurePlan& plan, const QImage& map) {
    const QFont font = GRAPH_FigureFont();
    const FigureLayout layout = GRAPH_LayoutFigureForMap(map.size(), plan, font);
    SvgCanvas canvas(layout.whole, font);
    Draw(canvas, layout, plan, map);
    return canvas.Finish();
}

FigureFrame GRAPH_FigureFrameOf(const FigurePlan& plan, QSize map) {
    const FigureLayout layout = GRAPH_LayoutFigureForMap(map, plan, GRAPH_FigureFont());
    return {layout.whole, layout.column.width()};
}

// A wider column than the frame's makes the figure wider by as much: the
// map gives up that much of its width.
QImage GRAPH_FigureFrameImage(const FigurePlan& plan, const QImage& map, const FigureFrame& frame) {
    const QFont font = GRAPH_FigureFont();
    FigureLayout layout = GRAPH_LayoutFigureForMap(map.size(), plan, font, frame.column);
    const int excess = layout.whole.width() - frame.whole.width();
    if (excess > 0) {
        QRect narrower = layout.map;
        narrower.setWidth(std::max(map.width() - excess, 1));
        layout = GRAPH_LayoutFigureAround(narrower, frame.whole, plan, font, frame.column);
    }
    return Picture(layout, plan, map, font);
}
