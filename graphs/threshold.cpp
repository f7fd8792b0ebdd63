/*
 * Converts stored numbers to modes, cycles the modes and captions them, passing numbers through
 * GRAPH_ModeOf so that casts and table lookups stay in range.
 */
#include "threshold.h"

namespace {

constexpr int32_t MODE_COUNT = 3;
// Indexed by the mode's number, so the order must follow the ThresholdMode enumerators.
constexpr const char* MODE_CAPTIONS[MODE_COUNT] = {"-", "LT", "GT"};

} // namespace

ThresholdMode GRAPH_ModeOf(int32_t number) {
    return number >= 0 && number < MODE_COUNT ? static_cast<ThresholdMode>(number)
                                              : ThresholdMode::Off;
}

ThresholdMode GRAPH_NextMode(ThresholdMode mode) {
    return GRAPH_ModeOf((static_cast<int32_t>(mode) + 1) % MODE_COUNT);
}

const char* GRAPH_ModeCaption(ThresholdMode mode) {
    return MODE_CAPTIONS[static_cast<int32_t>(GRAPH_ModeOf(static_cast<int32_t>(mode)))];
}

bool GRAPH_ModeUsesLevel(ThresholdMode mode) {
    return mode == ThresholdMode::Below || mode == ThresholdMode::Above;
}
