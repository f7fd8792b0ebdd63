/*
 * Encodes a lossless animated WebP with libwebp's animation encoder. One picture is allocated at
 * the start and refilled by each Add, which passes it on with the time at which the frame starts;
 * Finish gives the closing time, assembles the file and copies it out. Frames must come in
 * Format_ARGB32 and in the constructor's size, since their rows are copied without a check.
 */
#include "animation_encoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Lossless at the least effort. Frames of a 580 x 350 figure whose map
// changes everywhere took 5 ms each so, 34 ms at method 2 and 140 ms at
// method 4 (quality 50), for files only a third larger than the last's.
constexpr int WEBP_METHOD = 0;
// In lossless encoding the quality setting states effort, not loss.
constexpr float WEBP_EFFORT = 0;

class WebpEncoder : public AnimationEncoder {
public:
    WebpEncoder(QSize size, double fps) : fps_(fps) {
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_) ||
            !WebPPictureInit(&picture_))
            throw std::runtime_error("the WebP library is not the one built against");
        options.anim_params.loop_count = 0; // forever
        config_.lossless = 1;
        // Keeps the colour values under fully transparent pixels, which libwebp may otherwise
        // change.
        config_.exact = 1;
        config_.method = WEBP_METHOD;
        config_.quality = WEBP_EFFORT;
        // Set before WebPPictureAlloc, which chooses by it between ARGB and YUV storage.
        picture_.use_argb = 1;
        picture_.width = size.width();
        picture_.height = size.height();
        if (!WebPValidateConfig(&config_) || !WebPPictureAlloc(&picture_))
            throw std::runtime_error("the WebP picture could not be made");
        encoder_ = WebPAnimEncoderNew(size.width(), size.height(), &options);
        if (!encoder_) {
            // The destructor does not run when the constructor throws, so the picture is freed
            // here.
            WebPPictureFree(&picture_);
            throw std::runtime_error("the WebP encoder could not be made");
        }
    }

    ~WebpEncoder() override {
        WebPAnimEncoderDelete(encoder_);
        WebPPictureFree(&picture_);
    }
    WebpEncoder(const WebpEncoder&) = delete;
    WebpEncoder& operator=(const WebpEncoder&) = delete;

    void Add(const QImage& frame) override {
        // Both hold a pixel as one 0xAARRGGBB word.
        const auto rowBytes = static_cast<std::size_t>(picture_.width) * sizeof(uint32_t);
        // Row by row, because argb_stride, counted in pixels, may be larger than the width.
        for (int y = 0; y < picture_.height; ++y)
            std::memcpy(picture_.argb + static_cast<std::ptrdiff_t>(y) * picture_.argb_stride,
                        frame.constScanLine(y), rowBytes);
        if (!WebPAnimEncoderAdd(encoder_, &picture_, Timestamp(frames_), &config_))
            Fail("add a frame");
        ++frames_;
    }

    QByteArray Finish() override {
        // The end of the last frame.
        if (!WebPAnimEncoderAdd(encoder_, nullptr, Timestamp(frames_), nullptr))
            Fail("be finished");
        WebPData data;
        WebPDataInit(&data);
        if (!WebPAnimEncoderAssemble(encoder_, &data))
            Fail("be assembled");
        // Copied out first, since WebPDataClear frees the assembled buffer.
        QByteArray bytes(reinterpret_cast<const char*>(data.bytes),
                         static_cast<qsizetype>(data.size));
        WebPDataClear(&data);
        return bytes;
    }

private:
    // Computed from the frame's number rather than summed, so that rounding errors do not add up:
    // 30 frames a second give 0, 33, 67, 100.
    int Timestamp(int frame) const { return static_cast<int>(std::lround(frame * 1000.0 / fps_)); }

    [[noreturn]] void Fail(const char* what) const {
        const char* reason = WebPAnimEncoderGetError(encoder_);
        throw std::runtime_error(std::string("the WebP could not ") + what + ": " +
                                 (reason && *reason ? reason : "unknown error"));
    }

    double fps_;
    int frames_ = 0;
    WebPConfig config_;
    WebPPicture picture_;
    WebPAnimEncoder* encoder_ = nullptr;
};

} // namespace

std::unique_ptr<AnimationEncoder> GRAPH_WebpEncoder(QSize size, double fps) {
    return std::make_unique<WebpEncoder>(size, fps);
}
