/*
 * Moves a position through the stored expressions: Older starts one past the newest and counts
 * down, Newer counts up and ends the stepping once past the newest.
 */
#include "recall.h"

#include <utility>

void RecallHistory::Add(std::u16string expression) {
    entries_.push_back(std::move(expression));
    shown_.reset();
}

std::optional<std::u16string> RecallHistory::Older(const std::u16string& current) {
    if (!shown_) {
        if (entries_.empty())
            return std::nullopt;
        typed_ = current;
        shown_ = entries_.size();
    }
    // At the oldest entry the position stays, so Newer still works.
    if (*shown_ == 0)
        return std::nullopt;
    --*shown_;
    return entries_[*shown_];
}

std::optional<std::u16string> RecallHistory::Newer() {
    if (!shown_)
        return std::nullopt;
    if (++*shown_ < entries_.size())
        return entries_[*shown_];
    shown_.reset();
    return std::move(typed_);
}
