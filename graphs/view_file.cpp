/*
 * Builds the figure of a map or of a curve and encodes either as a file. A map's colour scale is
 * settled first from the points, and the picture, the contours and the plan are all made from that
 * one scale. A curve gets a blank picture, and its line travels in the plan. The encoder takes a
 * picture and its plan together, but for CSV it goes back to the points.
 */
#include "view_file.h"

#include "figure_file.h"
#include "numtext.h"
#include "plot_contours.h"
#include "plot_curve.h"
#include "plotmap.h"
#include "refinement.h"
#include "view_csv.h"

#include <utility>

namespace {

// The expression, then each parameter with its value.
QString Title(const ViewJob& job) {
    QString title = QString::fromStdU16String(job.expression);
    // Without parameters the title is the bare expression, since the separating spaces come with
    // each parameter.
    for (const ViewParameter& parameter : job.parameters) {
        title += QStringLiteral("   ") + QString::fromStdU16String(parameter.name) +
                 QStringLiteral(" = ") +
                 QString::fromStdString(CALC_ShortestNumber(parameter.value));
    }
    return title;
}

} // namespace

// The contours are taken as they come, so the caller must have made them from the same points and
// scale. Without a scale no value can lie past its ends, and the default ScaleBeyond stands.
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
    // QImage leaves new pixels uninitialised, so the painting below has to reach all of them.
    QImage map(points.Width(), points.Height(), QImage::Format_ARGB32);
    // Every point is in: each stands for its own pixel.
    GRAPH_PaintPlot(map, points, RefinementOrder(points.Width(), points.Height(), points.Size()),
                    colours, scale);
    return {map, GRAPH_ViewPlan(job, points, scale, GRAPH_PlotContours(points, 1, contours, scale),
                                title)};
}

FigurePlan GRAPH_CurvePlan(const ViewJob& view, const ViewPoints& samples,
                           const std::optional<AxisRange>& axis, const QString& title) {
    FigurePlan plan{.title = title.isEmpty() ? Title(view) : title,
                    .view = view.ranges,
                    .legend = GRAPH_CurveLegend(samples)};
    // Only the vertical range gives way to the value axis; x stays the view's.
    if (axis)
        plan.view.y = *axis;
    // Set even where there is no axis: GRAPH_ViewFile picks the CSV form by this member, which
    // GRAPH_ViewPlan leaves out.
    plan.curve = axis ? GRAPH_Curve(samples, *axis, {view.width, view.height}) : FigureCurve{};
    return plan;
}

ViewFigure GRAPH_CurveFigure(const ViewJob& view, const ViewPoints& samples,
                             const ScaleChoice& scale, const QString& title) {
    QImage map(view.width, view.height, QImage::Format_ARGB32);
    map.fill(Qt::white);
    return {map, GRAPH_CurvePlan(view, samples, GRAPH_CurveAxis(samples, scale), title)};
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
    // A curve's samples belong to the job derived from the view's, so their CSV is written with
    // that one.
    if (plan.curve)
        return QByteArray::fromStdString(GRAPH_CurveCsv(points, CALC_CurveJob(job)));
    return QByteArray::fromStdString(GRAPH_ViewCsv(points, job));
}
