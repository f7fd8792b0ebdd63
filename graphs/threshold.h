#pragma once

#include <cstdint>

// Map levels, and so the threshold level, run from 0 to this.
constexpr int32_t GRAPH_LEVEL_TOP = 255;

// The threshold mode cycles 0 ("-") -> 1 ("LT") -> 2 ("GT") -> 0.
int32_t GRAPH_NextMode(int32_t mode);
const char* GRAPH_ModeCaption(int32_t mode);
// Modes 1 and 2 take the slider's value as the level and enable the slider.
bool GRAPH_ModeUsesLevel(int32_t mode);
