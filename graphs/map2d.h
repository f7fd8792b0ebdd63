#pragma once

#include "threshold.h"
#include <QImage>
#include <QString>

#include <cstdint>

// Draws ret_2d as the 2D map into the image's 202 x 202 square with the
// threshold tint of mode and level, sets ret_2d_min and
// ret_2d_max, and returns the extremes text (empty when no cell is valid).
QString GRAPH_Draw2D(QImage& image, ThresholdMode mode, int32_t level);
