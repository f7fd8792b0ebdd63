#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

// Draws ret_2d as the 2D map into the image's 202 x 202 square with the
// threshold tint of mode (0 off, 1 LT, 2 GT) and level, sets ret_2d_min and
// ret_2d_max, and returns the extremes text (empty when no cell is valid).
QString GRAPH_Draw2D(QImage& image, int32_t mode, int32_t level);
