/*
 * Turns a contour request into labelled lines in pixel coordinates, and words the message for
 * levels that drew nothing. GRAPH_PlotContours narrows the scale to the plotted values, gets the
 * levels for it, labels them, traces them through the points and places the labels last, when all
 * lines are known. GRAPH_ContoursWithoutLines reads such a result together with the points'
 * extremes.
 */
#include "plot_contours.h"

#include "contours.h"
#include "figure_file.h"
#include "numtext.h"
#include "scale_ticks.h"
#include "ticks.h"
#include "view.h"

#include <QStringList>

#include <algorithm>

ColourScale GRAPH_ContourScale(const ViewPoints& points, const ColourScale& scale) {
    ColourScale within = scale;
    // A flat view keeps the scale as it is, since its values span no range. Otherwise a scale of
    // -5 to 5 over values from -1 to 3 narrows to -1 to 3.
    if (points.HasValues() && points.LowestPlot() < points.HighestPlot()) {
        within.low = std::max(scale.low, points.LowestPlot());
        within.high = std::min(scale.high, points.HighestPlot());
        // Scale and values may not overlap: 0 to 1 against values from 2 to 3 gives low 2 and high
        // 1, so the whole scale is used instead.
        if (!(within.low < within.high))
            return scale;
    }
    return within;
}

FigureContours GRAPH_PlotContours(const ViewPoints& points, int step, const ContourRequest& request,
                                  const std::optional<ColourScale>& scale) {
    if (!scale || request.Empty() || step < 1)
        return {};
    const std::vector<double> levels =
        GRAPH_ScaleContourLevels(request, GRAPH_ContourScale(points, *scale));
    // Levels chosen at even steps read as the bar's ticks do; given ones as
    // they were typed, and those of a logarithmic ladder as its ticks.
    std::vector<QString> labels;
    if (request.count > 0 && levels.size() > 1 && scale->kind == ScaleKind::Linear) {
        labels = GRAPH_TickLabels(levels, levels[1] - levels[0]);
    } else {
        // Negative zero equals 0, so it is replaced and its label carries no minus sign.
        for (const double level : levels)
            labels.push_back(QString::fromStdString(CALC_ShortestNumber(level == 0 ? 0 : level)));
    }
    FigureContours contours;
    const std::vector<ContourLevel> lines = GRAPH_Contours(points, step, levels);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto drawn = std::make_shared<ContourLines>();
        for (const std::vector<ContourPoint>& line : lines[k].lines) {
            std::vector<QPointF>& pixels = drawn->emplace_back();
            pixels.reserve(line.size());
            // A point stands at its pixel's centre.
            for (const ContourPoint& point : line)
                pixels.emplace_back(point.column + 0.5, point.row + 0.5);
        }
        // GRAPH_Contours returns one entry per level in the given order, even for a level without
        // lines, so k also finds its label.
        contours.push_back({lines[k].level, labels[k], std::move(drawn), std::nullopt});
    }
    GRAPH_PlaceContourLabels(contours, {points.Width(), points.Height()}, GRAPH_FigureFont());
    return contours;
}

std::optional<QString> GRAPH_ContoursWithoutLines(const FigureContours& contours,
                                                  const ViewPoints& points) {
    if (!points.HasValues())
        return std::nullopt;
    const auto shortest = [](double value) {
        return QString::fromStdString(CALC_ShortestNumber(value + 0.0)); // -0 is 0
    };
    QStringList levels;
    for (const FigureContour& contour : contours) {
        if (!contour.lines || contour.lines->empty())
            levels.append(shortest(contour.level));
    }
    if (levels.isEmpty())
        return std::nullopt;
    const double low = points.LowestPlot();
    const double high = points.HighestPlot();
    const QString values =
        low == high
            ? QStringLiteral("the values are all %1").arg(shortest(low))
            : QStringLiteral("the values run from %1 to %2").arg(shortest(low), shortest(high));
    return QStringLiteral("%1: no line, %2").arg(levels.join(QStringLiteral(", ")), values);
}
