/*
 * Turns the bytes of a GIF or WebP animation into fully composed frames, with a delay in
 * milliseconds for each frame and a loop count. The leading bytes choose the reader. The GIF path
 * has the library decode the whole file, then draws each partial image onto one running canvas and
 * applies its disposal by hand; the WebP path takes canvases the library has already composed.
 * Both throw std::runtime_error when decoding fails, so no partial result is returned.
 */
#include "animation_reader.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <QRect>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Source {
    // A reference, not a copy: the byte array must outlive the GIF handle that reads through it.
    const QByteArray& bytes;
    qsizetype at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    Source& source = *static_cast<Source*>(gif->UserData);
    // Capped at what is left, so at the end of the data the library gets a short count, down to 0,
    // and treats it as a failed read.
    const auto taken =
        static_cast<int>(std::min<qsizetype>(length, source.bytes.size() - source.at));
    std::memcpy(into, source.bytes.constData() + source.at, taken);
    source.at += taken;
    return taken;
}

struct GifClose {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// NETSCAPE2.0's count of loops, kept with the image it comes before.
int LoopCount(const SavedImage& image) {
    for (int k = 0; k + 1 < image.ExtensionBlockCount; ++k) {
        const ExtensionBlock& block = image.ExtensionBlocks[k];
        const ExtensionBlock& data = image.ExtensionBlocks[k + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 &&
            data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3 && data.Bytes[0] == 1)
            return data.Bytes[1] | (data.Bytes[2] << 8);
    }
    // Keeps a file without the extension apart from a stored 0, which means looping forever.
    return -1;
}

QRgb Colour(const ColorMapObject& map, int index) {
    const GifColorType& c = map.Colors[index];
    return qRgb(c.Red, c.Green, c.Blue);
}

AnimationFrames ReadGif(const QByteArray& file) {
    Source source{file};
    int error = 0;
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&source, ReadBytes, &error));
    // A failed open leaves no handle, so its code is in the local variable; a failed decode leaves
    // it in the handle.
    if (!gif || DGifSlurp(gif.get()) == GIF_ERROR)
        throw std::runtime_error(std::string("GIF: ") + GifErrorString(gif ? gif->Error : error));
    AnimationFrames read;
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
    canvas.fill(gif->SColorMap ? Colour(*gif->SColorMap, gif->SBackGroundColor) : 0);
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        if (k == 0)
            read.loopCount = LoopCount(image);
        // These values stay when the frame has no graphics control block: no delay, and a
        // transparent index of -1 that no raster byte can equal.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), k, &control);
        const GifImageDesc& place = image.ImageDesc;
        const ColorMapObject* map = place.ColorMap ? place.ColorMap : gif->SColorMap;
        if (!map)
            throw std::runtime_error("GIF: a frame without colours");
        // Taken before drawing, for a frame that asks for the previous picture back. QImage shares
        // its pixels until one copy is written to, so this is cheap.
        const QImage before = canvas;
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                const int index = image.RasterBits[y * place.Width + x];
                // An index beyond the colour table is skipped like a transparent one, leaving the
                // canvas pixel as it was.
                if (index != control.TransparentColor && index < map->ColorCount)
                    canvas.setPixel(place.Left + x, place.Top + y, Colour(*map, index));
            }
        }
        read.frames.push_back(canvas);
        // GIF delays are in hundredths of a second, so 7 becomes 70 ms.
        read.delaysMs.push_back(control.DelayTime * 10);
        const QRect part(place.Left, place.Top, place.Width, place.Height);
        // Disposal comes after the frame is stored, so it changes only what the next frame is
        // drawn over.
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x)
                    canvas.setPixel(x, y, 0);
            }
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = before;
        }
    }
    return read;
}

struct WebpRelease {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

AnimationFrames ReadWebp(const QByteArray& file) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        throw std::runtime_error("WebP: the library is not the one built against");
    // RGBA without premultiplied alpha matches Format_ARGB32, so the channels need only
    // reordering.
    options.color_mode = MODE_RGBA;
    const WebPData data{reinterpret_cast<const uint8_t*>(file.constData()),
                        static_cast<size_t>(file.size())};
    const std::unique_ptr<WebPAnimDecoder, WebpRelease> decoder(
        WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        throw std::runtime_error("WebP: not an animation that can be read");
    AnimationFrames read;
    read.loopCount = static_cast<int>(info.loop_count);
    int shown = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        // The decoder owns this buffer and reuses it for the next frame, so the pixels are copied
        // out below.
        uint8_t* rgba = nullptr;
        int ends = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &ends))
            throw std::runtime_error("WebP: a frame could not be decoded");
        QImage frame(static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height),
                     QImage::Format_ARGB32);
        for (int y = 0; y < frame.height(); ++y) {
            const uint8_t* in = rgba + static_cast<std::size_t>(y) * info.canvas_width * 4;
            auto* out = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x, in += 4)
                out[x] = qRgba(in[0], in[1], in[2], in[3]);
        }
        read.frames.push_back(frame);
        // The decoder gives the time at which each frame ends, counted from the start: ends of 100
        // and 250 become delays of 100 and 150.
        read.delaysMs.push_back(ends - shown);
        shown = ends;
    }
    return read;
}

} // namespace

AnimationFrames ReadAnimation(const QByteArray& file) {
    if (file.startsWith("GIF8"))
        return ReadGif(file);
    // RIFF is a container for other formats too; its type tag follows four bytes of size, at
    // offset 8. A file too short for the tag falls through to the throw.
    if (file.startsWith("RIFF") && file.mid(8, 4) == "WEBP")
        return ReadWebp(file);
    throw std::runtime_error("neither a GIF nor a WebP file");
}
