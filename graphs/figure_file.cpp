#include "figure_file.h"

#include "figure_canvas.h"
#include "svg_canvas.h"

#include <QBuffer>
#include <QPainter>

#include <stdexcept>

namespace {

// The resolution PNG files state: 100 dpi, the toolkit's own without a
// screen. A screen has its own (the offscreen one 96), which would make the
// bytes of a picture depend on where, and beside what, it is drawn.
constexpr int DOTS_PER_METRE = 3937;

// Everything of the figure, the map first so that nothing else is covered.
void Draw(FigureCanvas& canvas, const FigurePlan& plan, const QImage& map) {
    const FigureLayout layout = GRAPH_LayoutFigureForMap(map.size(), plan, canvas.Font());
    canvas.Image(layout.map, map);
    GRAPH_DrawContours(canvas, layout.map.topLeft(), plan.contours);
    GRAPH_DrawFigure(canvas, layout, plan);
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
    QImage image(GRAPH_LayoutFigureForMap(map.size(), plan, font).whole, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, font);
    Draw(canvas, plan, map);
    return image;
}

QByteArray GRAPH_FigureSvg(const FigurePlan& plan, const QImage& map) {
    const QFont font = GRAPH_FigureFont();
    SvgCanvas canvas(GRAPH_LayoutFigureForMap(map.size(), plan, font).whole, font);
    Draw(canvas, plan, map);
    return canvas.Finish();
}
