/*
 * Turns one row of samples into a value axis, lines with column marks, and the pictures and texts
 * made from them. The axis comes first, since refinement and drawing both need it;
 * GRAPH_CurveNextRound chooses it for itself, GRAPH_Curve is handed one. GRAPH_CurveRow places the
 * values for both, so samples are refined for the geometry that is drawn. GRAPH_Curve gives its
 * result in map pixels, y growing downwards, and GRAPH_PaintCurve and GRAPH_DrawCurve put that one
 * description on an image or, scaled, on a canvas.
 */
#include "plot_curve.h"

#include "numtext.h"
#include "plotmap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

std::optional<AxisRange> GRAPH_CurveAxis(const ViewPoints& samples, const ScaleChoice& choice) {
    // The refinement crowds samples where the curve is steep: percentiles
    // read the columns' samples alone, spread evenly as a map's points are.
    std::vector<double> even;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (std::size_t index = 0; index < samples.Size(); ++index) {
        // A Value may still be infinite; letting it into the extremes would give an axis without
        // finite ends.
        if (samples.State(index) != PointState::Value || !std::isfinite(samples.Value(index)))
            continue;
        const double value = samples.Value(index);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        if (index % CURVE_STEPS_PER_COLUMN == 0)
            even.push_back(value);
    }
    ValueSpread spread = GRAPH_ValueSpread(even, ScaleKind::Linear);
    // Extremes between the columns count too, so a narrow peak there can still widen the axis when
    // the scale compares extremes with percentiles.
    if (spread.any) {
        spread.lowest = lowest;
        spread.highest = highest;
    }
    const std::optional<ColourScale> scale =
        GRAPH_ChoiceScale(ColourMap::Grey, {ScaleKind::Linear, choice.low, choice.high}, spread);
    if (!scale)
        return std::nullopt;
    // The colours' margin of one value is too narrow for an axis: a
    // constant curve lies in the middle of one of half its size each way.
    if (!choice.low && !choice.high && spread.lowest == spread.highest) {
        // A curve constant at 6 gets 3 to 9, one at -4 gets -6 to -2, and one at 0, which has no
        // size to halve, gets -1 to 1.
        const double half = spread.lowest != 0 ? std::fabs(spread.lowest) / 2 : 1;
        return AxisRange{spread.lowest - half, spread.lowest + half};
    }
    return AxisRange{scale->low, scale->high};
}

double GRAPH_CurveRow(double value, const AxisRange& axis, int rows) {
    // On an axis from 0 to 10 with 101 rows, 10 gives 0.5, 5 gives 50.5 and 0 gives 100.5. Values
    // off the axis give rows outside the map, which AddClipped cuts later. The axis needs two
    // different ends, as their distance divides.
    return 0.5 + (axis.to - value) / (axis.to - axis.from) * (std::max(rows, 1) - 1);
}

CurvePixel GRAPH_CurveRefinementPixel(const AxisRange& axis, int rows) {
    return [axis, rows](double value) {
        const double row = GRAPH_CurveRow(value, axis, rows);
        // With 100 rows, both row 500 and row 900 become 101, so two samples off the same edge
        // show no distance to refine. A row that is not finite passes unchanged, as clamping
        // infinity would make it look like an ordinary pixel.
        return std::isfinite(row) ? std::clamp(row, -1.0, rows + 1.0) : row;
    };
}

std::vector<ViewPoint> GRAPH_CurveNextRound(const ViewPoints& samples, const ScaleChoice& choice,
                                            int rows) {
    // Without a value no two samples lie apart.
    const std::optional<AxisRange> axis = GRAPH_CurveAxis(samples, choice);
    if (!axis)
        return {};
    return CALC_CurveRefinement(samples, GRAPH_CurveRefinementPixel(*axis, rows));
}

namespace {

double LatticeX(int index) {
    return static_cast<double>(index) / CURVE_STEPS_PER_COLUMN + 0.5;
}

// A piece as lines within rows 0 to `height`: the parts beyond them cut off,
// so that a curve leaving the axis and coming back is two lines.
void AddClipped(std::vector<std::vector<QPointF>>& lines, const CurvePiece& piece, double height) {
    std::vector<QPointF> line;
    // Closes the open line. One point makes no line and is dropped; clear() gives the moved-from
    // vector a known empty state for the next line.
    const auto end = [&] {
        if (line.size() > 1)
            lines.push_back(std::move(line));
        line.clear();
    };
    if (piece.size() == 1 && piece[0].pixel >= 0 && piece[0].pixel <= height) {
        // A sample alone between breaks: a dot as wide as a pixel.
        const double x = LatticeX(piece[0].index);
        lines.push_back({QPointF(x - 0.5, piece[0].pixel), QPointF(x + 0.5, piece[0].pixel)});
        return;
    }
    for (std::size_t k = 1; k < piece.size(); ++k) {
        QPointF a(LatticeX(piece[k - 1].index), piece[k - 1].pixel);
        QPointF b(LatticeX(piece[k].index), piece[k].pixel);
        // The part of the segment with 0 <= y <= height, by its parameter t.
        double t0 = 0;
        double t1 = 1;
        const double dy = b.y() - a.y();
        // With height 10, a segment from y -5 to 15 enters at t 0.25 and leaves at 0.75. One from
        // -5 to -1 would enter at 1.25, past its own end, so t0 > t1 drops it.
        for (const double edge : {0.0, height}) {
            if (dy == 0) {
                // A level segment crosses no edge, so t0 = 2 marks one outside as having no
                // visible part.
                if ((edge == 0 && a.y() < 0) || (edge == height && a.y() > height))
                    t0 = 2;
                continue;
            }
            const double t = (edge - a.y()) / dy;
            const bool entering = edge == 0 ? dy > 0 : dy < 0;
            if (entering)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            end();
            continue;
        }
        const QPointF from = a + (b - a) * t0;
        const QPointF to = a + (b - a) * t1;
        // Coming in over an edge starts a line of its own, so that nothing joins it to where the
        // curve left.
        if (t0 > 0)
            end();
        if (line.empty())
            line.push_back(from);
        line.push_back(to);
        if (t1 < 1)
            end();
    }
    end();
}

} // namespace

FigureCurve GRAPH_Curve(const ViewPoints& samples, const AxisRange& axis, QSize map) {
    FigureCurve curve;
    const int rows = map.height();
    for (const CurvePiece& piece :
         CALC_CurvePieces(samples, [&](double value) { return GRAPH_CurveRow(value, axis, rows); }))
        AddClipped(curve.lines, piece, rows);
    // One colour a column, failed before not a number.
    std::vector<QRgb> columns(static_cast<std::size_t>(std::max(map.width(), 0)), 0);
    for (std::size_t index = 0; index < samples.Size(); ++index) {
        const PointState state = samples.State(index);
        if (state != PointState::Failed && state != PointState::NotANumber)
            continue;
        const int column = static_cast<int>(std::floor(LatticeX(static_cast<int>(index))));
        if (column < 0 || column >= map.width())
            continue;
        QRgb& colour = columns[static_cast<std::size_t>(column)];
        // Colour 0 means no mark yet. A failed sample replaces what is there and a not-a-number
        // one fills just an unmarked column, so the order of the samples within a column does not
        // matter.
        if (state == PointState::Failed || colour == 0)
            colour = state == PointState::Failed ? COLOUR_FAILED : COLOUR_NOT_A_NUMBER;
    }
    for (int column = 0; column < map.width(); ++column) {
        const QRgb colour = columns[static_cast<std::size_t>(column)];
        if (colour == 0)
            continue;
        // Neighbouring columns of one colour grow into one mark: failures in columns 3, 4 and 5
        // give a mark from 3 to 5.
        if (!curve.marks.empty() && curve.marks.back().to == column - 1 &&
            curve.marks.back().colour == colour)
            curve.marks.back().to = column;
        else
            curve.marks.push_back({column, column, colour});
    }
    return curve;
}

void GRAPH_PaintCurve(QImage& image, const FigureCurve& curve) {
    image.fill(Qt::white);
    // Marks go first so that the curve stays visible over them. Their columns are not checked
    // against the image, which must be at least as wide as the map given to GRAPH_Curve.
    for (const FigureCurveMark& mark : curve.marks) {
        for (int y = std::max(image.height() - CURVE_MARK_ROWS, 0); y < image.height(); ++y) {
            for (int x = mark.from; x <= mark.to; ++x)
                image.setPixel(x, y, mark.colour);
        }
    }
    GRAPH_ForEachLinePixel(curve.lines, [&](QPoint pixel) {
        // Lines are cut at y equal to the height, which is already one past the last pixel row.
        if (image.rect().contains(pixel))
            image.setPixel(pixel, FIGURE_INK);
    });
}

void GRAPH_DrawCurve(FigureCanvas& canvas, const QRect& target, QSize pixels,
                     const FigureCurve& curve) {
    canvas.Fill(target, qRgb(255, 255, 255));
    const double across = static_cast<double>(target.width()) / std::max(pixels.width(), 1);
    const double down = static_cast<double>(target.height()) / std::max(pixels.height(), 1);
    const int strip = std::min(CURVE_MARK_ROWS, target.height());
    for (const FigureCurveMark& mark : curve.marks) {
        // Rounding outwards leaves no gap between neighbouring marks: at 1.5 units a column,
        // column 1 covers 1 to 3.
        const int left = target.left() + static_cast<int>(std::floor(mark.from * across));
        const int right = target.left() + static_cast<int>(std::ceil((mark.to + 1) * across));
        canvas.Fill(QRect(left, target.bottom() + 1 - strip, std::max(right - left, 1), strip),
                    mark.colour);
    }
    std::vector<std::vector<QPointF>> lines = curve.lines;
    for (std::vector<QPointF>& line : lines) {
        for (QPointF& point : line)
            point = QPointF(target.left() + point.x() * across, target.top() + point.y() * down);
    }
    canvas.Polylines(lines, FIGURE_INK, QStringLiteral("f"));
}

FigureLegend GRAPH_CurveLegend(const ViewPoints& samples) {
    return {.failed = samples.Failed() > 0, .notANumber = samples.NotANumber() > 0};
}

QString GRAPH_CurveReadout(const ViewPoints& samples, const ViewJob& view, int column) {
    const ViewJob lattice = CALC_CurveJob(view);
    const int centre = CALC_CurveIndex(column);
    const int half = CURVE_STEPS_PER_COLUMN / 2;
    std::optional<int> nearest;
    // Searches outwards from the centre, the left side first, so of two samples equally near the
    // left one is read.
    for (int offset = 0; offset <= half && !nearest; ++offset) {
        for (const int index : {centre - offset, centre + offset}) {
            if (index >= 0 && index < samples.Width() &&
                samples.State(static_cast<std::size_t>(index)) != PointState::NotComputed) {
                nearest = index;
                break;
            }
        }
    }
    const int at = nearest.value_or(centre);
    const auto x = [&](int index) -> std::optional<double> {
        if (index < 0 || index >= lattice.width)
            return std::nullopt;
        return CALC_ViewX(lattice, index);
    };
    // The neighbours given are a whole column away, not a lattice step, so x gets the digits that
    // tell columns apart. Where nothing is computed, the column's centre supplies x.
    const QString text = QString::fromStdString(
        "x=" +
        GRAPH_PixelCoordinate(CALC_ViewX(lattice, std::clamp(at, 0, lattice.width - 1)),
                              x(at - CURVE_STEPS_PER_COLUMN), x(at + CURVE_STEPS_PER_COLUMN)) +
        " ");
    if (!nearest)
        return text + QStringLiteral("f not computed");
    return text + GRAPH_PointValueText(samples, static_cast<std::size_t>(at));
}

QString GRAPH_CurveStatus(const ViewPoints& samples, double seconds, bool refining, bool stopped) {
    QString status;
    if (refining || stopped)
        status = QString::fromStdString(
            CALC_Sprintf("%s: %zu samples", stopped ? "Stopped" : "Computing", samples.Computed()));
    else
        status = QString::fromStdString(
            CALC_Sprintf("%zu samples in %.3g s", samples.Computed(), seconds));
    return status + GRAPH_StatusCounts(samples);
}
