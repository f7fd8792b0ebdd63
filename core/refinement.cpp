#include "refinement.h"

#include "view_points.h"

#include <algorithm>
#include <bit>

std::size_t CALC_LatticePoints(int width, int height, int step) {
    const auto across = static_cast<std::size_t>((width + step - 1) / step);
    const auto down = static_cast<std::size_t>((height + step - 1) / step);
    return across * down;
}

RefinementOrder::RefinementOrder(int width, int height, std::size_t firstPoints)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), firstPoints_(firstPoints),
      total_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    while (CALC_LatticePoints(width_, height_, first_) > firstPoints &&
           (first_ < width_ || first_ < height_))
        first_ *= 2;
    step_ = first_;
}

std::size_t RefinementOrder::FirstPoints() const {
    return CALC_LatticePoints(width_, height_, first_);
}

// On the first lattice every point is new; below it, a row that lies on the
// lattice of twice the step has new points only at odd multiples of the step.
bool RefinementOrder::RowHasOnlyNewPoints() const {
    return step_ == first_ || row_ % (2 * step_) != 0;
}

int RefinementOrder::NextColumn(int column) const {
    return column + (RowHasOnlyNewPoints() ? step_ : 2 * step_);
}

void RefinementOrder::Next(std::size_t count, std::vector<ViewPoint>& points) {
    for (std::size_t n = 0; n < count && step_ != 0;) {
        if (column_ < width_) {
            points.push_back({column_, row_});
            ++given_;
            ++n;
            column_ = NextColumn(column_);
            continue;
        }
        row_ += step_;
        if (row_ >= height_) {
            step_ /= 2;
            row_ = 0;
            if (step_ == 0)
                return;
        }
        column_ = RowHasOnlyNewPoints() ? 0 : step_;
    }
}

int RefinementOrder::StepOf(ViewPoint point) const {
    const auto bits = static_cast<unsigned>(point.column | point.row);
    if (bits == 0)
        return first_;
    return std::min(first_, 1 << std::countr_zero(bits));
}

// The lattices nest, so the lattice of the current step is complete exactly
// when as many points as it holds have been handed out; before that, the
// lattice of twice the step is, unless the current step is the first.
int RefinementOrder::CompleteStep() const {
    if (Finished())
        return 1;
    if (given_ == CALC_LatticePoints(width_, height_, step_))
        return step_;
    return step_ == first_ ? 0 : 2 * step_;
}

int CALC_ComputedStep(const ViewPoints& points, const RefinementOrder& order) {
    int complete = 0;
    for (int step = order.FirstStep();
         step >= 1 &&
         points.Computed() >= CALC_LatticePoints(points.Width(), points.Height(), step);
         step /= 2)
        complete = step;
    return complete;
}
