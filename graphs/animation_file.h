#pragma once

#include "colours.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Saved animations: the figures of a view's frames, one after another, as
// an animated GIF or a lossless animated WebP. The plot window and the
// command line write them through the same writer, so that the same frames
// make the same bytes.

enum class AnimationKind { Gif, Webp };

// The kind that a file's suffix names, .gif or .webp in any case.
std::optional<AnimationKind> GRAPH_AnimationKindOf(const QString& path);

// The longest time a frame is shown, the most a GIF can state.
inline constexpr double ANIMATION_LONGEST_FRAME_SECONDS = 655.35;

// Takes the frames as they come and gives the file once all are in, so that
// no more than one frame's pixels are held at a time. Every frame has the
// first one's size and is shown for 1/fps seconds (a GIF in whole
// hundredths, at least one); the animation loops.
// The WebP frames hold the figures' pixels exactly; a frame the same as the
// one before lengthens that one rather than adding another. The GIF has one
// palette for the whole animation, GRAPH_GifPalette, and each pixel takes
// its colour's entry there, or else the nearest one, without dithering; each
// frame after the first holds only the part that changed, drawn over the
// frame before. Frames are taken as opaque. One thread at a time.
class AnimationWriter {
public:
    // Throws std::invalid_argument where fps is not a finite number above 0.
    AnimationWriter(AnimationKind kind, ColourMap colours, double fps);
    ~AnimationWriter();
    AnimationWriter(const AnimationWriter&) = delete;
    AnimationWriter& operator=(const AnimationWriter&) = delete;

    // Throws std::runtime_error where the frame cannot be encoded or its size
    // is not the first frame's.
    void Add(const QImage& frame);
    // The file, with every frame added. Throws std::runtime_error where it
    // cannot be made, as when no frame was added. Nothing can be added after.
    QByteArray Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The 256 colours of every GIF of this map: each colour of the map once, in
// its order, then while room remains white and the figure's ink and frame,
// the colours of the points without one, then greys for anti-aliased text,
// each the farthest from the greys already in. A map of 256 colours leaves
// no room: its data stays exact, the rest takes the nearest. A colour not in
// it takes the first of its entries nearest by squared RGB distance.
std::vector<QRgb> GRAPH_GifPalette(ColourMap colours);
