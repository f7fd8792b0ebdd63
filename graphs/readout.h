#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The readout for a pointer at pixel (px, py); nullopt outside the picture
// (the box then keeps its text). The 1D readout is that of the sample under
// px at any height within the picture.
std::optional<QString> GRAPH_Readout1D(int px, int py);
std::optional<QString> GRAPH_Readout2D(int px, int py);

// The threshold level as a value of the function on the range the map was
// last drawn on: where the map's grey steps reach `level`. Folded values are
// unfolded again.
QString GRAPH_LevelTip(int32_t level, bool folded);
