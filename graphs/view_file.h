#pragma once

#include "colours.h"
#include "contour_levels.h"
#include "figure.h"
#include "figure_contours.h"
#include "plot_scale.h"
#include "view.h"
#include "view_points.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The files of a view. The plot window saves them and the command line
// writes them through the same functions, so that the same view makes the
// same bytes.

enum class ViewFileKind { Png, Svg, Csv };

// The figure of a view: titled with `title`, or where that is empty with
// its expression and its parameters' values (`Math.sin(a*x)   a = 0.25`),
// over its ranges, coloured on the scale, with these contour lines and the
// legend of the kinds of points its picture holds; a map whose values are
// all one value has that value alone on its bar, and the bar points beyond
// each end past which some values lie.
FigurePlan GRAPH_ViewPlan(const ViewJob& job, const ViewPoints& points,
                          const std::optional<ColourScale>& scale, FigureContours contours,
                          const QString& title = QString());

// The figure of a view with every point in: the picture of its map, one
// pixel per point, and the plan around it, in these colours on this scale
// and with these contour lines, as the plot window shows the same view once
// refined.
struct ViewFigure {
    QImage map;
    FigurePlan plan;
};
ViewFigure GRAPH_ViewFigure(const ViewJob& job, const ViewPoints& points, ColourMap colours,
                            const ContourRequest& contours, const ScaleChoice& scale = {},
                            const QString& title = QString());

// The figure of a curve of f(x), titled as a view's, over its x range and
// its value axis as the vertical one (the view's y range while it has none),
// with the legend of failed and not-a-number samples.
FigurePlan GRAPH_CurvePlan(const ViewJob& view, const ViewPoints& samples,
                           const std::optional<AxisRange>& axis, const QString& title = QString());

// The figure of a curve whose samples are all in, its value axis as chosen;
// the map is white, the curve is in the plan.
ViewFigure GRAPH_CurveFigure(const ViewJob& view, const ViewPoints& samples,
                             const ScaleChoice& scale = {}, const QString& title = QString());

// The view as a file: the figure around the picture of its map as a PNG
// picture or an SVG drawing, or every point as CSV; of a curve's plan, its
// samples (of CALC_CurveJob(job)) as CSV. Throws
// std::runtime_error where a picture cannot be encoded.
QByteArray GRAPH_ViewFile(const ViewJob& job, const ViewPoints& points, const QImage& map,
                          const FigurePlan& plan, ViewFileKind kind);
