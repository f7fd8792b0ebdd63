#pragma once

#include <optional>
#include <string>
#include <vector>

// The expressions calculated in this run, stepped through newest first, and
// back past the newest to the text that was being typed.
class RecallHistory {
public:
    // A calculated expression, newest from now on. Ends any stepping.
    void Add(std::u16string expression);

    // The text one step older; `current` is kept as the text being typed
    // when stepping begins. Nothing when there is nothing older.
    std::optional<std::u16string> Older(const std::u16string& current);
    // The text one step newer, the text being typed past the newest. Nothing
    // when not stepping.
    std::optional<std::u16string> Newer();

    // The shown text was edited: the next step begins afresh from it.
    void StopStepping() { shown_.reset(); }
    bool Stepping() const { return shown_.has_value(); }

private:
    std::vector<std::u16string> entries_; // oldest first
    std::optional<std::size_t> shown_;    // the entry shown while stepping
    std::u16string typed_;
};
