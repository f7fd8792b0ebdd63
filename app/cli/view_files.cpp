/*
 * Turns a computed view into the figure to draw, as a curve or as a coloured plane with contour
 * lines, and turns the failed points of a view into one line of error text.
 */
#include "view_files.h"

using namespace Qt::StringLiterals;

ViewFigure CLI_Figure(const CliView& view, const CliOptions& options) {
    if (view.curve)
        return GRAPH_CurveFigure(view.job, view.points, options.scale, options.title);
    return GRAPH_ViewFigure(view.job, view.points, options.colours,
                            options.contours.value_or(ContourRequest{}), options.scale,
                            options.title);
}

Expected<void, QString> CLI_CheckViewPoints(const ViewPoints& points, bool curve) {
    if (points.Failed() == 0)
        return {};
    // The failure text goes into the message last, cut to its first line, so a "%1" within it is
    // not taken for a placeholder.
    const QString first = QString::fromStdU16String(points.FirstFailure().value_or(u""));
    if (curve)
        return Unexpected(u"%1 of %2 samples failed; the first: %3"_s.arg(points.Failed())
                              .arg(points.Computed())
                              .arg(first.section(u'\n', 0, 0)));
    return Unexpected(u"%1 of %2 x %3 points failed; the first: %4"_s.arg(points.Failed())
                          .arg(points.Width())
                          .arg(points.Height())
                          .arg(first.section(u'\n', 0, 0)));
}
