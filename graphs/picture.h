#pragma once

#include <QImage>
#include <QSize>

// Both graph pictures are drawn in this fixed square, two pixels per sample.
constexpr int PICTURE_SIZE = 202;

// A new ARGB32 bitmap of the given size whose 202 x 202 square is white.
QImage GRAPH_WhitePicture(QSize size);
