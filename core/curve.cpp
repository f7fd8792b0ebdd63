/*
 * Places the samples of a curve on a fine one-row lattice, finds where more are needed and cuts
 * the result into lines. The first samples fall on the view's columns; once they are computed,
 * each refinement returns the midpoints to compute next, and an empty answer means that nothing is
 * left to halve. The pieces are then read from the same samples, so both steps need the same pixel
 * mapping.
 */
#include "curve.h"

#include <cmath>
#include <optional>

ViewJob CALC_CurveJob(const ViewJob& view) {
    ViewJob job = view;
    // The lattice begins and ends on a column: 5 columns give 4 * 256 + 1 = 1025 samples, and a
    // width of 0 or less counts as 1.
    job.width = (std::max(view.width, 1) - 1) * CURVE_STEPS_PER_COLUMN + 1;
    job.height = 1;
    return job;
}

std::vector<ViewPoint> CALC_CurveFirstSamples(int columns) {
    std::vector<ViewPoint> samples;
    samples.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column)
        samples.push_back({CALC_CurveIndex(column), 0});
    return samples;
}

namespace {

// A computed sample's pixel on the axis, or nothing where it has none.
std::optional<double> PixelOf(const ViewPoints& samples, std::size_t index,
                              const CurvePixel& pixel) {
    if (samples.State(index) != PointState::Value)
        return std::nullopt;
    const double at = pixel(samples.Value(index));
    return std::isfinite(at) ? std::optional(at) : std::nullopt;
}

bool Far(const std::optional<double>& a, const std::optional<double>& b) {
    // A value beside no value is far, so the edge of a domain gets refined; two samples without a
    // value are not.
    if (a.has_value() != b.has_value())
        return true;
    return a && std::fabs(*a - *b) > CURVE_GAP_PIXELS;
}

// Calls `each` for every two neighbouring computed samples, left to right.
template <typename Each> void Neighbours(const ViewPoints& samples, Each each) {
    std::optional<std::size_t> previous;
    for (std::size_t index = 0; index < samples.Size(); ++index) {
        if (samples.State(index) == PointState::NotComputed)
            continue;
        if (previous)
            each(*previous, index);
        previous = index;
    }
}

} // namespace

std::vector<ViewPoint> CALC_CurveRefinement(const ViewPoints& samples, const CurvePixel& pixel) {
    std::vector<ViewPoint> added;
    Neighbours(samples, [&](std::size_t left, std::size_t right) {
        // With more than one step between them the midpoint is a new index: 0 and 256 give 128,
        // and eight halvings reach single steps.
        if (right - left > 1 && Far(PixelOf(samples, left, pixel), PixelOf(samples, right, pixel)))
            added.push_back({static_cast<int>((left + right) / 2), 0});
    });
    return added;
}

std::vector<CurvePiece> CALC_CurvePieces(const ViewPoints& samples, const CurvePixel& pixel) {
    std::vector<CurvePiece> pieces;
    CurvePiece piece;
    const auto end = [&] {
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        // A moved-from vector has unspecified contents; clearing it makes the next piece start
        // empty.
        piece.clear();
    };
    std::optional<std::size_t> previous;
    for (std::size_t index = 0; index < samples.Size(); ++index) {
        if (samples.State(index) == PointState::NotComputed)
            continue;
        const std::optional<double> at = PixelOf(samples, index, pixel);
        if (!at) {
            end();
        } else {
            // Only samples one step apart can jump; two values across a wider gap are joined.
            const bool jump =
                previous && index - *previous == 1 && Far(PixelOf(samples, *previous, pixel), at);
            if (jump)
                end();
            piece.push_back({static_cast<int>(index), *at});
        }
        previous = index;
    }
    end();
    return pieces;
}
