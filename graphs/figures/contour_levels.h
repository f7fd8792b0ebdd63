#pragma once

#include "expected.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the contour field asks for: nothing, N levels at nice steps, or exactly these levels.
struct ContourRequest {
    int count = 0;              // 1..50 when the levels are chosen over the plotted range
    std::vector<double> levels; // the given levels, ascending, each once, when count is 0
    bool Empty() const { return count == 0 && levels.empty(); }
};

inline constexpr int CONTOUR_MOST_LEVELS = 50;

// Reads the contour field, numbers always in the "C" locale: empty or blank
// asks for nothing; a lone whole number of digits only from 1 to 50 is a
// count; anything else must be finite numbers separated by commas or spaces,
// at most 50 different ones. Fails with one short line for the user.
Expected<ContourRequest, std::string> GRAPH_ParseContours(std::u16string_view text);

// The levels drawn for a request over the plotted values low..high. For a
// count N: the multiples strictly between low and high of the step of 1, 2
// or 5 times a power of ten whose number of them is nearest N, the fewer of
// two as near, and at least one where a step has one; levels at low or high
// are left out, as they would only draw lines along the border. They fall
// on the colour bar's ticks of that step. No step is finer than the gap
// between the range's doubles, so a range a few doubles wide may have one
// level or none. Each level is the double nearest its decimal value. Empty
// when low >= high or an end is not finite.
// For a list: all its levels, also those outside the range.
std::vector<double> GRAPH_ContourLevels(const ContourRequest& request, double low, double high);
