#include "view_files.h"

#include "figure_file.h"
#include "plot_contours.h"
#include "plotmap.h"
#include "refinement.h"
#include "view_csv.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The resolution PNG files state: 100 dpi, the toolkit's own without a
// screen. The offscreen screen of the GUI part has 96, which would make the
// bytes of a picture depend on whether a figure is drawn in the same run.
constexpr int DOTS_PER_METRE = 3937;

} // namespace

QByteArray CLI_PngBytes(const QImage& picture) {
    QImage stated = picture;
    stated.setDotsPerMeterX(DOTS_PER_METRE);
    stated.setDotsPerMeterY(DOTS_PER_METRE);
    return GRAPH_PngBytes(stated);
}

QByteArray CLI_PlotFile(const CliView& view, const CliOptions& options) {
    const ViewPoints& points = view.points;
    const std::optional<ColourScale> scale = GRAPH_PlotScale(points, options.colours);
    QImage map(points.Width(), points.Height(), QImage::Format_ARGB32);
    // Every point is in: each stands for its own pixel.
    GRAPH_PaintPlot(map, points, RefinementOrder(points.Width(), points.Height(), points.Size()),
                    scale);
    FigurePlan plan{.title = options.expression,
                    .view = view.job.ranges,
                    .scale = scale,
                    .folded = view.job.folding,
                    .constant = GRAPH_PlotConstant(points, view.job.formatIndex)};
    if (options.contours)
        plan.contours = GRAPH_PlotContours(points, 1, *options.contours, scale);
    if (options.plotType == CliFigureType::Svg)
        return GRAPH_FigureSvg(plan, map);
    return CLI_PngBytes(GRAPH_FigureImage(plan, map));
}

QByteArray CLI_GridFile(const CliView& view) {
    return QByteArray::fromStdString(CALC_ViewCsv(view.points, view.job));
}

QString CLI_ViewFailures(const ViewPoints& points) {
    if (points.Failed() == 0)
        return {};
    const QString first = QString::fromStdU16String(points.FirstFailure().value_or(u""));
    return u"%1 of %2 x %3 points failed; the first: %4"_s.arg(points.Failed())
        .arg(points.Width())
        .arg(points.Height())
        .arg(first.section(u'\n', 0, 0));
}
