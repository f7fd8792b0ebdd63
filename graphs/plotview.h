#pragma once

#include "view.h"
#include "zoom.h"

#include <QPoint>
#include <QSize>
#include <QTransform>

#include <string>

// The plot's view: its ranges over a picture of width x height points, one
// per device pixel, x to the right and y upward. Column c and row r (0 at
// the top) are the points of a view of that size (CALC_ViewX and
// CALC_ViewY), so pixel positions and points agree everywhere.

// What a view evaluates: the function of a sweep and its folding. The
// sweep's number format is the main window's: the parameter rows write their
// numbers in it, but a view's values never depend on it.
struct ViewSource {
    std::u16string library;
    std::u16string expression;
    int formatIndex = 0;
    bool folding = false;
};

// The most points a view has either way: one per device pixel up to there.
inline constexpr int LARGEST_VIEW = 2048;

// The job of a view of `size` points over the ranges asked, widened to equal
// units where asked. The plot window and the command line make their views
// by it alike.
ViewJob GRAPH_PlotJob(const ViewSource& source, const ViewRanges& asked, QSize size,
                      bool equalUnits);

// The same ranges in ascending order.
ViewRanges GRAPH_PlotAscending(const ViewRanges& view);

// Widens one axis about its centre so that a unit spans as many pixels
// across as up. Neither range becomes narrower or changes its direction.
ViewRanges GRAPH_PlotEqualUnits(const ViewRanges& view, int width, int height);

// Whether a view may span a range, in either direction: within +-1e15 and
// no narrower than about 1e-12 of its values, as zooms stop.
bool GRAPH_PlotRangeHolds(AxisRange range);

// Zoom and pan in doubles. A step that would make a range narrower than
// about 1e-12 of its values stops at that width; one that would reach past
// +-1e15 changes nothing.
ViewRanges GRAPH_PlotZoomAt(const ViewRanges& view, int width, int height, QPoint at, int steps);
ViewRanges GRAPH_PlotZoomToBox(const ViewRanges& view, int width, int height, QPoint from,
                               QPoint to);
// Moved so that the picture follows a drag of `by` pixels.
ViewRanges GRAPH_PlotPan(const ViewRanges& view, int width, int height, QPoint by);

// Where the pixels of a view's picture go in the picture of a view of the
// same size over other ranges: each point's pixel onto the place of its x
// and y there, so that the picture stands in until the new points come.
QTransform GRAPH_PlotMoved(const ViewRanges& from, const ViewRanges& to, int width, int height);
