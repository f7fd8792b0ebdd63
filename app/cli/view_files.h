#pragma once

#include "compute.h"
#include "figure.h"
#include "options.h"

#include <QImage>
#include <QString>

// The figure of a view with every point in: the picture of its map and the
// plan around it, in the options' colours and with their contour lines, as
// the plot window shows the same view.
struct CliFigure {
    QImage map;
    FigurePlan plan;
};

CliFigure CLI_Figure(const CliView& view, const CliOptions& options);

// "<N> of <W> x <H> points failed; the first: <its first line>", or nothing
// when none failed.
QString CLI_ViewFailures(const ViewPoints& points);
