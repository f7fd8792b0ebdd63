#pragma once

#include "compute.h"
#include "expected.h"
#include "options.h"
#include "view_file.h"

#include <QImage>
#include <QString>

// The figure of a view with every point in, in the options' colours on
// their scale, with their contour lines and title, as the plot window shows
// the same view.
ViewFigure CLI_Figure(const CliView& view, const CliOptions& options);

// Whether every point of the view was evaluated; else fails with "<N> of
// <W> x <H> points failed; the first: <its first line>", or of a curve "<N>
// of <M> samples failed; ...".
Expected<void, QString> CLI_CheckViewPoints(const ViewPoints& points, bool curve = false);
