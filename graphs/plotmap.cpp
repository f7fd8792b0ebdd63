/*
 * Colours a view's points into an image and writes the texts shown about them. GRAPH_PaintPlot
 * draws a whole picture; GRAPH_PaintPlotPoints then adds points as they arrive, to an image
 * painted earlier with the same map and scale. Both take their colours from PointColours, and
 * while points are missing FillBlock spreads a colour over the square its point stands for. The
 * readout and status functions read the same ViewPoints and join smaller texts, such as those of
 * GRAPH_PixelCoordinate and GRAPH_PointValueText.
 */
#include "plotmap.h"

#include "numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The colour of a computed point.
class PointColours {
public:
    // The palette's ends are kept apart from the scale, because infinite values need a colour even
    // where there is no scale.
    PointColours(ColourMap map, const std::optional<ColourScale>& scale)
        : low_(GRAPH_Palette(map).front()), high_(GRAPH_Palette(map).back()) {
        if (scale)
            lookup_.emplace(*scale);
    }

    QRgb operator()(const ViewPoints& points, std::size_t index) const {
        switch (points.State(index)) {
        case PointState::Value:
            // Folded or not, ±Infinity lies beyond both ends.
            if (points.IsInfinite(index))
                return points.Value(index) > 0 ? high_ : low_;
            // Without a scale, only values that Log cannot place remain
            // finite: those not above 0, below any range.
            return lookup_ ? (*lookup_)(points.Plot(index)) : low_;
        case PointState::NotANumber:
            return COLOUR_NOT_A_NUMBER;
        // A point not computed would come out in the failed colour, so callers must leave such
        // points out; GRAPH_PaintPlot tests for them itself.
        case PointState::Failed:
        case PointState::NotComputed:
            break;
        }
        return COLOUR_FAILED;
    }

private:
    QRgb low_;
    QRgb high_;
    std::optional<ColourLookup> lookup_;
};

QRgb* Line(QImage& image, int row) {
    // Needs an image format of 32 bits a pixel; in any other the cast would misread the line.
    return reinterpret_cast<QRgb*>(image.scanLine(row));
}

// The first line of a failure's description, which may carry a call trace.
} // namespace

std::optional<Tick> GRAPH_PlotConstant(const ViewPoints& points) {
    if (!points.HasValues() || points.LowestPlot() != points.HighestPlot())
        return std::nullopt;
    const double value = points.LowestPlot() + 0.0; // -0 and 0 alike are 0
    return Tick{value, GRAPH_ValueText(value)};
}

FigureLegend GRAPH_PlotLegend(const ViewPoints& points) {
    return {.failed = points.Failed() > 0,
            .notANumber = points.NotANumber() > 0,
            .notComputed = points.Computed() < points.Size()};
}

namespace {

constexpr std::size_t PAINT_CHUNK = 4096;

void FillBlock(QImage& image, int left, int top, int size, QRgb colour) {
    // The square is cut at the right and bottom edges alone, so left and top must already lie
    // inside the image, which the callers test. Otherwise fill could get an end before its start.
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
                     ColourMap map, const std::optional<ColourScale>& scale) {
    const PointColours colours(map, scale);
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
    // The pattern goes underneath and stays visible where no block has covered it.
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
            // Counted before the test against the image: the loop stops at points.Computed(),
            // which includes points that lie outside it.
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
        // Rows 0 to NOT_COMPUTED_CELL - 1 take the first pattern row, the same number after them
        // the second, and so on in turn.
        const std::vector<QRgb>& row = rows[(y / NOT_COMPUTED_CELL) % 2];
        std::copy(row.begin(), row.end(), Line(image, y));
    }
}

void GRAPH_PaintPlotPoints(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                           ColourMap map, const std::optional<ColourScale>& scale,
                           std::span<const ViewPoint> arrived) {
    const PointColours colours(map, scale);
    // The arrived points have to keep the order they came in, because a coarse block painted after
    // a finer one would hide it. A changed scale needs GRAPH_PaintPlot, as points painted earlier
    // keep their colours here.
    for (const ViewPoint point : arrived) {
        if (point.column < image.width() && point.row < image.height())
            FillBlock(image, point.column, point.row, order.StepOf(point),
                      colours(points, points.Index(point)));
    }
}

namespace {

// The value rounded to `digits` significant digits.
double Rounded(double value, int digits) {
    char buffer[64];
    // The precision counts digits after the point, hence digits - 1: 1234.5 with 2 digits becomes
    // 1.2e+03 and reads back as 1200. from_chars leaves its target alone when the text overflows,
    // so the value itself is then returned.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

// 17 digits tell any two doubles apart, so the search for a rounder number stops below that and
// the shortest exact text takes over.
constexpr int MOST_DIGITS = 17;

} // namespace

std::string GRAPH_PixelCoordinate(double at, std::optional<double> before,
                                  std::optional<double> after) {
    if (!before && !after)
        return CALC_ShortestNumber(at + 0.0);
    // A pixel without a neighbour on one side is as wide there as on the other.
    const double toBefore = before ? (*before - at) / 2 : (at - *after) / 2;
    // The distances carry a sign, because a coordinate may rise or fall with the index; min and
    // max below put them in order.
    const double toAfter = after ? (*after - at) / 2 : (at - *before) / 2;
    const double low = at + std::min(toBefore, toAfter);
    const double high = at + std::max(toBefore, toAfter);
    // For 0.3333 between 0.3233 and 0.3433 the pixel reaches from 0.3283 to 0.3383. One digit
    // gives 0.3, outside it; two give 0.33, while the neighbours give 0.32 and 0.34, so 0.33 is
    // written.
    for (int digits = 1; digits < MOST_DIGITS; ++digits) {
        const double rounded = Rounded(at, digits);
        // Lying within the pixel is not enough: 13.5 and 14.5 can both round to 14, the border the
        // two pixels share.
        if (rounded >= low && rounded <= high && (!before || Rounded(*before, digits) != rounded) &&
            (!after || Rounded(*after, digits) != rounded))
            return CALC_ShortestNumber(rounded + 0.0);
    }
    return CALC_ShortestNumber(at + 0.0);
}

QString GRAPH_ValueText(double value) {
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::fromStdString(CALC_ShortestNumber(value));
}

namespace {

// The x of a column or the y of a row, where the view has it.
std::optional<double> AxisValue(const ViewJob& job, int at, bool across) {
    // Nothing beyond the view's edge makes GRAPH_PixelCoordinate take the pixel's width from the
    // other side.
    if (at < 0 || at >= (across ? job.width : job.height))
        return std::nullopt;
    return across ? CALC_ViewX(job, at) : CALC_ViewY(job, at);
}

} // namespace

QString GRAPH_PlotReadout(const ViewPoints& points, const ViewJob& job, ViewPoint point) {
    const int c = point.column;
    const int r = point.row;
    const std::string x = GRAPH_PixelCoordinate(CALC_ViewX(job, c), AxisValue(job, c - 1, true),
                                                AxisValue(job, c + 1, true));
    const std::string y = GRAPH_PixelCoordinate(CALC_ViewY(job, r), AxisValue(job, r - 1, false),
                                                AxisValue(job, r + 1, false));
    const std::size_t index = points.Index(point);
    return QString::fromStdString("x=" + x + " y=" + y + " ") + GRAPH_PointValueText(points, index);
}

QString GRAPH_FirstLine(const std::u16string& text) {
    return QString::fromStdU16String(text).section(QLatin1Char('\n'), 0, 0);
}

QString GRAPH_PointValueText(const ViewPoints& points, std::size_t index) {
    switch (points.State(index)) {
    case PointState::Value:
        return QStringLiteral("f=") + GRAPH_ValueText(points.Value(index));
    case PointState::NotANumber:
        return QStringLiteral("f=") + QString::fromStdU16String(points.Text(index));
    case PointState::Failed:
        return QStringLiteral("f failed: ") + GRAPH_FirstLine(points.Text(index));
    case PointState::NotComputed:
        break;
    }
    return QStringLiteral("f not computed");
}

QString GRAPH_PlotStatus(const ViewPoints& points, double seconds, bool stopped) {
    QString status;
    // Complete points win over stopped, so a stop after the last point still reports the time.
    if (points.Computed() == points.Size()) {
        status = QString::fromStdString(CALC_Sprintf("%d \u00D7 %d points in %.3g s",
                                                     points.Width(), points.Height(), seconds));
    } else {
        status = QString::fromStdString(CALC_Sprintf("%s: %zu of %zu points",
                                                     stopped ? "Stopped" : "Computing",
                                                     points.Computed(), points.Size()));
    }
    return status + GRAPH_StatusCounts(points);
}

QString GRAPH_StatusCounts(const ViewPoints& points) {
    QString counts;
    if (points.Infinite() > 0)
        counts += QString::fromStdString(CALC_Sprintf(", %zu infinite", points.Infinite()));
    // FirstFailure() is dereferenced without a test of its own and relies on a failure being there
    // whenever Failed() is above 0.
    if (points.Failed() > 0)
        counts += QString::fromStdString(CALC_Sprintf(", %zu failed: ", points.Failed())) +
                  GRAPH_FirstLine(*points.FirstFailure());
    return counts;
}
