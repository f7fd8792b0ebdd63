#pragma once

#include "colours.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

// One format of the animation writer: frames of one size in Format_ARGB32,
// the file once they are all in. Failures throw std::runtime_error.
class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;
    virtual void Add(const QImage& frame) = 0;
    virtual QByteArray Finish() = 0;
};

// `delay` is each frame's time in hundredths of a second.
std::unique_ptr<AnimationEncoder> GRAPH_GifEncoder(ColourMap colours, QSize size, int delay);

// Frame k starts at k·1000/fps milliseconds, rounded.
std::unique_ptr<AnimationEncoder> GRAPH_WebpEncoder(QSize size, double fps);
