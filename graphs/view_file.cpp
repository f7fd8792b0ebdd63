#include "view_file.h"

#include "figure_file.h"
#include "numtext.h"
#include "plot_contours.h"
#include "plotmap.h"
#include "refinement.h"
#include "view_csv.h"

#include <utility>

namespace {

// The expression, then each parameter with its value.
QString Title(const ViewJob& job) {
    QString title = QString::fromStdU16String(job.expression);
    for (const ViewParameter& parameter : job.parameters) {
        title += QStringLiteral("   ") + QString::fromStdU16String(parameter.name) +
                 QStringLiteral(" = ") +
                 QString::fromStdString(CALC_ShortestNumber(parameter.value));
    }
    return title;
}

} // namespace

FigurePlan GRAPH_ViewPlan(const ViewJob& job, const ViewPoints& points,
                          const std::optional<ColourScale>& scale, FigureContours contours,
                          const QString& title) {
    // The user's title stands alone: values appended would no longer be theirs.
    return {.title = title.isEmpty() ? Title(job) : title,
            .view = job.ranges,
            .scale = scale,
            .folded = job.folding,
            .contours = std::move(contours),
            .constant = GRAPH_PlotConstant(points),
            .legend = GRAPH_PlotLegend(points),
            .beyond = scale ? GRAPH_ScaleBeyond(points, *scale) : ScaleBeyond{}};
}

ViewFigure GRAPH_ViewFigure(const ViewJob& job, const ViewPoints& points, ColourMap colours,
                            const ContourRequest& contours, const ScaleChoice& choice,
                            const QString& title) {
    const std::optional<ColourScale> scale = GRAPH_PlotScale(points, colours, choice);
    QImage map(points.Width(), points.Height(), QImage::Format_ARGB32);
    // Every point is in: each stands for its own pixel.
    GRAPH_PaintPlot(map, points, RefinementOrder(points.Width(), points.Height(), points.Size()),
                    colours, scale);
    return {map, GRAPH_ViewPlan(job, points, scale, GRAPH_PlotContours(points, 1, contours, scale),
                                title)};
}

QByteArray GRAPH_ViewFile(const ViewJob& job, const ViewPoints& points, const QImage& map,
                          const FigurePlan& plan, ViewFileKind kind) {
    switch (kind) {
    case ViewFileKind::Png:
        return GRAPH_PngFile(GRAPH_FigureImage(plan, map));
    case ViewFileKind::Svg:
        return GRAPH_FigureSvg(plan, map);
    case ViewFileKind::Csv:
        break;
    }
    return QByteArray::fromStdString(GRAPH_ViewCsv(points, job));
}
