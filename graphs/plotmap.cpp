#include "plotmap.h"

#include "formats.h"
#include "numtext.h"
#include "scale.h"

#include <algorithm>
#include <vector>

namespace {

// The colour of a computed point.
class PointColours {
public:
    explicit PointColours(const std::optional<ColourScale>& scale) {
        if (scale)
            lookup_.emplace(*scale);
    }

    QRgb operator()(const ViewPoints& points, std::size_t index) const {
        switch (points.State(index)) {
        case PointState::Value:
            return lookup_ ? (*lookup_)(points.Plot(index)) : COLOUR_NOT_A_NUMBER;
        case PointState::NotANumber:
            return COLOUR_NOT_A_NUMBER;
        case PointState::Failed:
        case PointState::NotComputed:
            break;
        }
        return COLOUR_FAILED;
    }

private:
    std::optional<ColourLookup> lookup_;
};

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

std::optional<Tick> GRAPH_PlotConstant(const ViewPoints& points, int formatIndex) {
    if (!points.HasValues() || points.LowestPlot() != points.HighestPlot())
        return std::nullopt;
    const double value = points.LowestPlot() + 0.0; // -0 and 0 alike are 0
    return Tick{value, QString::fromStdString(CALC_FormatValue(value, formatIndex))};
}

FigureLegend GRAPH_PlotLegend(const ViewPoints& points) {
    return {.failed = points.Failed() > 0,
            .notANumber = points.NotANumber() > 0,
            .notComputed = points.Computed() < points.Size()};
}

namespace {

constexpr std::size_t PAINT_CHUNK = 4096;

void FillBlock(QImage& image, int left, int top, int size, QRgb colour) {
    const int right = std::min(left + size, image.width());
    const int bottom = std::min(top + size, image.height());
    for (int y = top; y < bottom; ++y) {
        QRgb* line = Line(image, y);
        std::fill(line + left, line + right, colour);
    }
}

} // namespace

// Block by block in the order the points come in, so that finer points
// cover coarser ones and each point's colour is found once; a picture
// whose points are all in is drawn pixel by pixel.
void GRAPH_PaintPlot(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                     const std::optional<ColourScale>& scale) {
    const PointColours colours(scale);
    const int width = std::min(image.width(), points.Width());
    const int height = std::min(image.height(), points.Height());
    if (points.Computed() == points.Size()) {
        for (int y = 0; y < height; ++y) {
            QRgb* line = Line(image, y);
            for (int x = 0; x < width; ++x)
                line[x] = colours(points, points.Index({x, y}));
        }
        return;
    }
    GRAPH_PaintNotComputed(image);
    RefinementOrder all = order.Restarted();
    std::vector<ViewPoint> some;
    // Points come in the order's order: past the last computed one, none is.
    std::size_t painted = 0;
    while (!all.Finished() && painted < points.Computed()) {
        some.clear();
        all.Next(PAINT_CHUNK, some);
        for (const ViewPoint point : some) {
            const std::size_t index = points.Index(point);
            if (points.State(index) == PointState::NotComputed)
                continue;
            ++painted;
            if (point.column < width && point.row < height)
                FillBlock(image, point.column, point.row, all.StepOf(point),
                          colours(points, index));
        }
    }
}

void GRAPH_PaintNotComputed(QImage& image) {
    // The pattern repeats every two cells down; its rows are copied.
    std::vector<QRgb> rows[2];
    for (int k = 0; k < 2; ++k) {
        for (int x = 0; x < image.width(); ++x)
            rows[k].push_back(GRAPH_NotComputedColour(x, k * NOT_COMPUTED_CELL));
    }
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<QRgb>& row = rows[(y / NOT_COMPUTED_CELL) % 2];
        std::copy(row.begin(), row.end(), Line(image, y));
    }
}

void GRAPH_PaintPlotPoints(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                           const std::optional<ColourScale>& scale,
                           std::span<const ViewPoint> arrived) {
    const PointColours colours(scale);
    for (const ViewPoint point : arrived) {
        if (point.column < image.width() && point.row < image.height())
            FillBlock(image, point.column, point.row, order.StepOf(point),
                      colours(points, points.Index(point)));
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
