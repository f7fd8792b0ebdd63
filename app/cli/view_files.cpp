/*
 * Turns the evaluated points of a view into the picture and plan its output files are made from,
 * and sums up failed points in one line.
 */
#include "view_files.h"

#include "plot_contours.h"
#include "plotmap.h"
#include "refinement.h"
#include "view_file.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

CliFigure CLI_Figure(const CliView& view, const CliOptions& options) {
    const ViewPoints& points = view.points;
    // The map, the contours and the plan all get this one scale, so their colours agree.
    const std::optional<ColourScale> scale = GRAPH_PlotScale(points, options.colours);
    QImage map(points.Width(), points.Height(), QImage::Format_ARGB32);
    // Every point is in: each stands for its own pixel.
    GRAPH_PaintPlot(map, points, RefinementOrder(points.Width(), points.Height(), points.Size()),
                    scale);
    FigureContours contours;
    if (options.contours)
        contours = GRAPH_PlotContours(points, 1, *options.contours, scale);
    return {map, GRAPH_ViewPlan(view.job, points, scale, std::move(contours))};
}

Expected<void, QString> CLI_CheckViewPoints(const ViewPoints& points) {
    if (points.Failed() == 0)
        return {};
    const QString first = QString::fromStdU16String(points.FirstFailure().value_or(u""));
    // The failure's text goes in last, so a "%1" inside it is not taken for a place to fill.
    return Unexpected(u"%1 of %2 x %3 points failed; the first: %4"_s.arg(points.Failed())
                          .arg(points.Width())
                          .arg(points.Height())
                          .arg(first.section(u'\n', 0, 0)));
}
