#pragma once

#include "point_outcome.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The outcomes of a view's points as they come in, row by row from the top.
// Texts of results that are not numbers and of failures are kept once each.
class ViewPoints {
public:
    // How many finite plotted values the sample keeps.
    static constexpr std::size_t SAMPLE_SIZE = std::size_t{1} << 16;

    ViewPoints(int width, int height);
    // Every point not computed again, at a new size. The storage is kept:
    // touching fresh memory costs more than the points' first batch.
    void Reset(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Size() const { return states_.size(); }
    std::size_t Index(ViewPoint point) const {
        return static_cast<std::size_t>(point.row) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(point.column);
    }

    void Add(const PointOutcome& outcome);

    PointState State(std::size_t index) const { return states_[index]; }
    double Value(std::size_t index) const { return values_[index]; }
    double Plot(std::size_t index) const { return plots_[index]; }
    // The result of a point that is not a number, or a failure's description.
    const std::u16string& Text(std::size_t index) const { return texts_[textOf_[index]]; }

    std::size_t Computed() const { return computed_; }
    std::size_t Failed() const { return failed_; }
    std::size_t NotANumber() const { return notANumber_; }
    // The first failure that came in.
    const std::optional<std::u16string>& FirstFailure() const { return firstFailure_; }
    // The smallest and the largest finite plotted value, once any point has
    // one. A value of ±Infinity is not among them: it lies beyond both.
    bool HasValues() const { return hasValues_; }
    double LowestPlot() const { return lowest_; }
    double HighestPlot() const { return highest_; }
    // The memory the points hold, their storage's whole capacity.
    std::size_t Bytes() const;
    // The points whose value is +Infinity or -Infinity, folded or not.
    std::size_t PositiveInfinite() const { return positiveInfinite_; }
    std::size_t NegativeInfinite() const { return negativeInfinite_; }
    std::size_t Infinite() const { return positiveInfinite_ + negativeInfinite_; }
    // The finite plotted values of the first points that came in, at most
    // SAMPLE_SIZE: where the points come coarse to fine, spread over the view.
    const std::vector<double>& Sample() const { return sample_; }
    // Whether a point holds a number that is not finite.
    bool IsInfinite(std::size_t index) const {
        return states_[index] == PointState::Value && !std::isfinite(values_[index]);
    }

private:
    std::uint32_t TextIndex(const std::u16string& text);

    int width_ = 1;
    int height_ = 1;
    std::vector<PointState> states_;
    std::vector<double> values_;
    std::vector<double> plots_;
    std::vector<std::uint32_t> textOf_;
    std::vector<std::u16string> texts_;
    std::size_t computed_ = 0;
    std::size_t failed_ = 0;
    std::size_t notANumber_ = 0;
    std::optional<std::u16string> firstFailure_;
    bool hasValues_ = false;
    double lowest_ = 0;
    double highest_ = 0;
    std::size_t positiveInfinite_ = 0;
    std::size_t negativeInfinite_ = 0;
    std::vector<double> sample_;
};
