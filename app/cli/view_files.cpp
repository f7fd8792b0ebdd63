#include "view_files.h"

using namespace Qt::StringLiterals;

ViewFigure CLI_Figure(const CliView& view, const CliOptions& options) {
    return GRAPH_ViewFigure(view.job, view.points, options.colours,
                            options.contours.value_or(ContourRequest{}), options.scale,
                            options.title);
}

Expected<void, QString> CLI_CheckViewPoints(const ViewPoints& points) {
    if (points.Failed() == 0)
        return {};
    const QString first = QString::fromStdU16String(points.FirstFailure().value_or(u""));
    return Unexpected(u"%1 of %2 x %3 points failed; the first: %4"_s.arg(points.Failed())
                          .arg(points.Width())
                          .arg(points.Height())
                          .arg(first.section(u'\n', 0, 0)));
}
