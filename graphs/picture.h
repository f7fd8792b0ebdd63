#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

// Both graph pictures are drawn in this fixed square, two pixels per sample.
constexpr int PICTURE_SIZE = 202;
// The last pixel row and column of the square.
constexpr int PICTURE_LAST = PICTURE_SIZE - 1;

// The named colours of the pictures, all opaque.
constexpr QRgb COLOUR_WHITE = qRgb(255, 255, 255);
constexpr QRgb COLOUR_RED = qRgb(255, 0, 0);
constexpr QRgb COLOUR_DARK_SLATE_BLUE = qRgb(72, 61, 139);

// A new ARGB32 bitmap of the given size whose 202 x 202 square is white; the
// rest is transparent.
QImage GRAPH_WhitePicture(QSize size);

// The sample index a pixel coordinate belongs to, or -1 outside the square.
int GRAPH_SampleAt(int pixel);
