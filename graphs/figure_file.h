#pragma once

#include "figure.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>

// A figure as a file shows it: laid out around its map at the map's own size,
// one pixel per point, in the figure's font wherever it is made, so that the
// window and the command line make the same pixels of the same view.

// The font of every figure.
QFont GRAPH_FigureFont();

// A picture as the bytes of a PNG file, at the resolution it holds.
QByteArray GRAPH_PngBytes(const QImage& image);

// A picture as a PNG file of its own, stating the same resolution wherever
// it is made; throws std::runtime_error where it cannot be encoded.
QByteArray GRAPH_PngFile(const QImage& picture);

// The figure as a picture.
QImage GRAPH_FigureImage(const FigurePlan& plan, const QImage& map);

// The same figure as SVG 1.1: its marks and texts as vectors, the map as one
// embedded PNG image.
QByteArray GRAPH_FigureSvg(const FigurePlan& plan, const QImage& map);

// The frames of an animation share one size: the first frame's, with the
// width of its column.
struct FigureFrame {
    QSize whole;
    int column;
};
FigureFrame GRAPH_FigureFrameOf(const FigurePlan& plan, QSize map);

// The figure as a frame of that size: the picture GRAPH_FigureImage makes
// where its labels fit the frame's column, and else the same with the map
// drawn narrower, so that no label is cut off and the frame keeps its size.
QImage GRAPH_FigureFrameImage(const FigurePlan& plan, const QImage& map, const FigureFrame& frame);
