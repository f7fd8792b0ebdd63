#pragma once

#include "point_outcome.h"
#include "view.h"

#include <cstddef>
#include <vector>

class ViewPoints;

// The order in which a view's points are computed, coarse to fine: first the
// points on a lattice of a power-of-two step, so that the first picture has
// few points, then at each halved step the points that are new, down to
// step 1. Every point comes exactly once. A point computed at step s stands
// for the s x s block of pixels from it to the right and down until finer
// points arrive.
class RefinementOrder {
public:
    // The first step is the smallest whose lattice has at most `firstPoints` points.
    RefinementOrder(int width, int height, std::size_t firstPoints);

    int FirstStep() const { return first_; }
    // The points of the first lattice, which make the first picture.
    std::size_t FirstPoints() const;
    std::size_t Total() const { return total_; }
    std::size_t Given() const { return given_; }
    bool Finished() const { return step_ == 0; }
    // The finest step whose whole lattice has been handed out: 0 until the
    // first lattice has, 1 once every point has.
    int CompleteStep() const;

    // Appends up to `count` further points.
    void Next(std::size_t count, std::vector<ViewPoint>& points);

    // The step at which a point comes: the size of the block it stands for.
    int StepOf(ViewPoint point) const;

    // The same order from its start.
    RefinementOrder Restarted() const { return {width_, height_, firstPoints_}; }

private:
    // The column after `column` in the current row, or width_ at its end.
    int NextColumn(int column) const;
    bool RowHasOnlyNewPoints() const;

    int width_;
    int height_;
    std::size_t firstPoints_;
    int first_ = 1;
    std::size_t total_;
    std::size_t given_ = 0;
    int step_; // 0 when finished
    int row_ = 0;
    int column_ = 0;
};

// The points on the lattice of a step, every step-th column and row from 0.
std::size_t CALC_LatticePoints(int width, int height, int step);

// The finest step of an order whose lattice points are all computed, 0 while
// even the first lattice has points to come. Exact when the computed points
// are the first ones the order handed out, as when points are computed in
// the order given and those left out are handed out again first.
int CALC_ComputedStep(const ViewPoints& points, const RefinementOrder& order);
