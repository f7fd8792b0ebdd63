#include "plotmap.h"

#include "formats.h"
#include "numtext.h"
#include "scale.h"

#include <algorithm>

namespace {

QRgb PointColour(const ViewPoints& points, std::size_t index,
                 const std::optional<ColourScale>& scale) {
    switch (points.State(index)) {
    case PointState::Value:
        return scale ? GRAPH_Colour(*scale, points.Plot(index)) : COLOUR_NOT_A_NUMBER;
    case PointState::NotANumber:
        return COLOUR_NOT_A_NUMBER;
    case PointState::Failed:
        return COLOUR_FAILED;
    case PointState::NotComputed:
        break;
    }
    return 0;
}

QRgb* Line(QImage& image, int row) {
    return reinterpret_cast<QRgb*>(image.scanLine(row));
}

// The first line of a failure's description, which may carry a call trace.
QString FirstLine(const std::u16string& text) {
    const QString whole = QString::fromStdU16String(text);
    return whole.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

std::optional<ColourScale> GRAPH_PlotScale(const ViewPoints& points, ColourMap map) {
    if (!points.HasValues())
        return std::nullopt;
    return GRAPH_ColourScale(map, points.LowestPlot(), points.HighestPlot(), RANGE_MARGIN);
}

void GRAPH_PaintPlot(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                     const std::optional<ColourScale>& scale) {
    const int width = std::min(image.width(), points.Width());
    const int height = std::min(image.height(), points.Height());
    for (int y = 0; y < height; ++y) {
        QRgb* line = Line(image, y);
        for (int x = 0; x < width; ++x) {
            QRgb colour = GRAPH_NotComputedColour(x, y);
            for (int step = 1; step <= order.FirstStep(); step *= 2) {
                const std::size_t index = points.Index({x - x % step, y - y % step});
                if (points.State(index) != PointState::NotComputed) {
                    colour = PointColour(points, index, scale);
                    break;
                }
            }
            line[x] = colour;
        }
    }
}

void GRAPH_PaintPlotPoints(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                           const std::optional<ColourScale>& scale,
                           std::span<const ViewPoint> arrived) {
    const int width = std::min(image.width(), points.Width());
    const int height = std::min(image.height(), points.Height());
    for (const ViewPoint point : arrived) {
        const int step = order.StepOf(point);
        const QRgb colour = PointColour(points, points.Index(point), scale);
        const int right = std::min(point.column + step, width);
        const int bottom = std::min(point.row + step, height);
        for (int y = point.row; y < bottom; ++y) {
            QRgb* line = Line(image, y);
            std::fill(line + point.column, line + right, colour);
        }
    }
}

QString GRAPH_PlotReadout(const ViewPoints& points, const ViewJob& job, ViewPoint point) {
    const std::string place =
        CALC_Sprintf("x=%.8g y=%.8g ", CALC_ViewX(job, point.column), CALC_ViewY(job, point.row));
    const std::size_t index = points.Index(point);
    QString text = QString::fromStdString(place);
    switch (points.State(index)) {
    case PointState::Value:
        return text + QStringLiteral("f=") +
               QString::fromStdString(CALC_FormatValue(points.Value(index), job.formatIndex));
    case PointState::NotANumber:
        return text + QStringLiteral("f=") + QString::fromStdU16String(points.Text(index));
    case PointState::Failed:
        return text + QStringLiteral("f failed: ") + FirstLine(points.Text(index));
    case PointState::NotComputed:
        break;
    }
    return text + QStringLiteral("f not computed");
}

QString GRAPH_PlotStatus(const ViewPoints& points, double seconds, bool stopped) {
    QString status;
    if (points.Computed() == points.Size()) {
        status = QString::fromStdString(CALC_Sprintf("%d \u00D7 %d points in %.3g s",
                                                     points.Width(), points.Height(), seconds));
    } else {
        status = QString::fromStdString(CALC_Sprintf("%s: %zu of %zu points",
                                                     stopped ? "Stopped" : "Computing",
                                                     points.Computed(), points.Size()));
    }
    if (points.Failed() > 0)
        status += QString::fromStdString(CALC_Sprintf(", %zu failed: ", points.Failed())) +
                  FirstLine(*points.FirstFailure());
    return status;
}
