#pragma once

#include "view_ranges.h"

#include <deque>
#include <optional>

// Zooming and panning the pictures of the last sweep. The results are new
// values for the four range fields: values the fields can hold (four decimals
// within +-100000), never an empty range. A step beyond those limits stops at
// them. Pixel positions are those of the 202 x 202 pictures; the cells'
// positions come from pos_xy.

// The ranges each zoom step left, newest last, for going back a step at a
// time; beyond 100 steps the oldest are forgotten.
class ZoomTrail {
public:
    void Push(const ViewRanges& left);
    // The ranges the newest step left, taken off the trail; nothing when it is empty.
    std::optional<ViewRanges> Back();
    void Clear() { steps_.clear(); }

private:
    std::deque<ViewRanges> steps_;
};

// Which axes a gesture changes: both on the map, x alone on the 1D graph.
enum class ZoomAxes { Both, XOnly };

// The sample of a pixel coordinate, held to 0..100.
int GRAPH_CellAt(int pixel);

// The ranges from the cell under one corner of a box to the cell under the
// other, oriented as the picture is: x to the right, y downward.
ViewRanges GRAPH_ZoomToBox(const ViewRanges& now, int px0, int py0, int px1, int py1,
                           ZoomAxes axes);

// The ranges scaled by 2 per step around the cell under the pointer: in for a
// positive number of steps, out for a negative one.
ViewRanges GRAPH_ZoomAt(const ViewRanges& now, int px, int py, int steps, ZoomAxes axes);

// The ranges moved so that the picture follows a drag of (dx, dy) pixels.
ViewRanges GRAPH_Pan(const ViewRanges& now, int dx, int dy, ZoomAxes axes);
