/*
 * Stores a view's outcomes in parallel arrays indexed row by row, with running totals beside them
 * so that counts, extremes and the first failure are read without a scan. Reset sizes the arrays
 * and clears the totals; Add then fills one slot per outcome and updates the totals its state
 * concerns. The state at an index decides what may be read there: value and plot for a number, the
 * text for a failure or another result.
 */
#include "view_points.h"

#include <algorithm>
#include <cmath>

ViewPoints::ViewPoints(int width, int height) {
    Reset(width, height);
}

// Values, plots and text indexes are read only where a state says they were
// written, so they are not cleared.
void ViewPoints::Reset(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // Both factors are widened before multiplying, since 50000 x 50000 points would overflow an
    // int. With each side at least 1, the size is never zero.
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    states_.assign(size, PointState::NotComputed);
    values_.resize(size);
    plots_.resize(size);
    textOf_.resize(size);
    texts_.assign(1, std::u16string());
    computed_ = 0;
    failed_ = 0;
    notANumber_ = 0;
    firstFailure_.reset();
    hasValues_ = false;
    lowest_ = 0;
    highest_ = 0;
    positiveInfinite_ = 0;
    negativeInfinite_ = 0;
    sample_.clear();
}

std::size_t ViewPoints::Bytes() const {
    std::size_t bytes = sizeof(*this) + states_.capacity() * sizeof(PointState) +
                        (values_.capacity() + plots_.capacity()) * sizeof(double) +
                        textOf_.capacity() * sizeof(std::uint32_t) +
                        texts_.capacity() * sizeof(std::u16string);
    for (const std::u16string& text : texts_)
        bytes += text.capacity() * sizeof(char16_t);
    if (firstFailure_)
        bytes += firstFailure_->capacity() * sizeof(char16_t);
    return bytes;
}

std::uint32_t ViewPoints::TextIndex(const std::u16string& text) {
    // Points that fail or give text mostly repeat a few texts; the newest is
    // the likeliest one.
    for (std::size_t k = texts_.size(); k-- > 0;) {
        if (texts_[k] == text)
            return static_cast<std::uint32_t>(k);
        // Compares at most the 17 newest texts, which bounds the cost of each point when many
        // texts differ: with 20 texts, indexes 19 down to 3. An older text is stored again under a
        // new index, which reads the same.
        if (texts_.size() - k > 16)
            break;
    }
    texts_.push_back(text);
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

void ViewPoints::Add(const PointOutcome& outcome) {
    const std::size_t index = Index(outcome.at);
    // A point that already has an outcome keeps it, so no total counts it twice. The point must
    // lie inside the view, as the index is not checked.
    if (states_[index] != PointState::NotComputed)
        return;
    states_[index] = outcome.state;
    ++computed_;
    switch (outcome.state) {
    case PointState::Value:
        values_[index] = outcome.value;
        plots_[index] = outcome.plot;
        // The test is on the value, not the plot. An infinite value is stored and counted by sign
        // but stays out of the sample and the extremes.
        if (!std::isfinite(outcome.value)) {
            ++(outcome.value > 0 ? positiveInfinite_ : negativeInfinite_);
            break;
        }
        if (sample_.size() < SAMPLE_SIZE)
            sample_.push_back(outcome.plot);
        // The first finite value sets both extremes, whatever their starting 0: plots of 5 and
        // then 7 give 5 and 7. The flag may therefore be set only after both comparisons.
        if (!hasValues_ || outcome.plot < lowest_)
            lowest_ = outcome.plot;
        if (!hasValues_ || outcome.plot > highest_)
            highest_ = outcome.plot;
        hasValues_ = true;
        break;
    case PointState::Failed:
        ++failed_;
        if (!firstFailure_)
            firstFailure_ = outcome.text;
        textOf_[index] = TextIndex(outcome.text);
        break;
    case PointState::NotANumber:
        ++notANumber_;
        textOf_[index] = TextIndex(outcome.text);
        break;
    case PointState::NotComputed:
        // Takes back the count made before the switch; the state is unchanged, so a later outcome
        // can still fill the point.
        --computed_;
        break;
    }
}
