#pragma once

#include "path_comparison.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The input of fuzz_sweep_paths. The first byte gives the number of grid
// points (1 to 4), and one byte each chooses its x and y from a small table.
// Every later byte chooses a piece of JavaScript that the bytes after it fill
// in: declarations, loops, strings of astral characters, line breaks,
// comments, `this`, failures, counters on globals, assignments and values.
// The pieces go to the library until a byte switches to the expression.
// A literal piece carries text as it is: a 16-bit length (low byte first)
// and that many bytes of UTF-8, where a byte that starts no character stands
// for the character of its own number.
struct SweepPathsCase {
    std::vector<Point> points;
    std::u16string library;
    std::u16string expression;
};

SweepPathsCase FUZZ_ReadSweepPathsInput(std::span<const std::uint8_t> bytes);

// An input that reads as exactly this library and expression, over four
// points of different text lengths.
std::vector<std::uint8_t> FUZZ_SweepPathsInput(const std::u16string& library,
                                               const std::u16string& expression);
