#pragma once

#include <cstdint>

// Map levels, and so the threshold level, run from 0 to this.
constexpr int32_t GRAPH_LEVEL_TOP = 255;

// The threshold tint of the map: none, cells below the level, or cells above
// it. The window keeps the mode as the number sts_2d_cmd (0, 1, 2).
enum class ThresholdMode : int32_t { Off = 0, Below = 1, Above = 2 };

// The mode a stored number stands for; Off for any other number.
ThresholdMode GRAPH_ModeOf(int32_t number);

// The modes cycle "-" -> "LT" -> "GT" -> "-".
ThresholdMode GRAPH_NextMode(ThresholdMode mode);
const char* GRAPH_ModeCaption(ThresholdMode mode);
// Both tints take the slider's value as the level and enable the slider.
bool GRAPH_ModeUsesLevel(ThresholdMode mode);
