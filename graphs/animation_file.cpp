/*
 * Checks the frames of an animation and hands them to the encoder of its kind, GIF or WebP. The
 * encoder is made by the first Add, since only then is the frame size known, and that size binds
 * the frames after it. Finish takes the encoder away, so Add and Finish both throw once it has
 * run.
 */
#include "animation_file.h"

#include "animation_encoder.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

struct AnimationWriter::Impl {
    AnimationKind kind;
    ColourMap colours;
    double fps; // no slower than the longest frame
    QSize size;
    std::unique_ptr<AnimationEncoder> encoder;
    bool finished = false;
};

std::optional<AnimationKind> GRAPH_AnimationKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare("gif"_L1, Qt::CaseInsensitive) == 0)
        return AnimationKind::Gif;
    if (suffix.compare("webp"_L1, Qt::CaseInsensitive) == 0)
        return AnimationKind::Webp;
    return std::nullopt;
}

AnimationWriter::AnimationWriter(AnimationKind kind, ColourMap colours, double fps) {
    // Written as a negation so that NaN, for which fps > 0 is false, is refused too.
    if (!(fps > 0) || !std::isfinite(fps))
        throw std::invalid_argument("an animation needs a number of frames a second above 0");
    impl_ = std::make_unique<Impl>(
        Impl{kind, colours, std::max(fps, 1 / ANIMATION_LONGEST_FRAME_SECONDS), {}, {}});
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
AnimationWriter::~AnimationWriter() = default;

void AnimationWriter::Add(const QImage& frame) {
    Impl& w = *impl_;
    if (w.finished)
        throw std::runtime_error("the animation is finished");
    if (!w.encoder) {
        if (frame.isNull())
            throw std::runtime_error("an animation frame has no pixels");
        // Hundredths for the GIF, as near as it can state, never none.
        const int delay = std::max(1, static_cast<int>(std::lround(100 / w.fps)));
        // 30 frames a second give a delay of 3, and 1000 give 0, raised to 1; the WebP gets the
        // rate itself.
        w.encoder = w.kind == AnimationKind::Gif ? GRAPH_GifEncoder(w.colours, frame.size(), delay)
                                                 : GRAPH_WebpEncoder(frame.size(), w.fps);
        w.size = frame.size();
    }
    if (frame.size() != w.size)
        throw std::runtime_error(
            u"an animation frame of %1 x %2 pixels follows frames of %3 x %4"_s.arg(frame.width())
                .arg(frame.height())
                .arg(w.size.width())
                .arg(w.size.height())
                .toStdString());
    if (frame.format() == QImage::Format_ARGB32)
        w.encoder->Add(frame);
    else
        w.encoder->Add(frame.convertToFormat(QImage::Format_ARGB32));
}

QByteArray AnimationWriter::Finish() {
    Impl& w = *impl_;
    if (!w.encoder)
        throw std::runtime_error(w.finished ? "the animation is finished"
                                            : "an animation needs a frame");
    // Set, and the encoder taken out, before the encoding that may throw: a failed Finish cannot
    // be tried again.
    w.finished = true;
    const std::unique_ptr<AnimationEncoder> encoder = std::move(w.encoder);
    return encoder->Finish();
}
