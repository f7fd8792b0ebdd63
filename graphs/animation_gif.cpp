/*
 * Writes an animated GIF into memory with giflib, all frames sharing one global table of 256
 * colours. GRAPH_GifPalette builds the table and PaletteIndex turns pixels into entries of it. The
 * encoder's constructor writes the header and the loop extension; each Add indexes its frame into
 * current_, compares it with previous_ and writes the rectangle that changed; Finish closes the
 * file, which completes bytes_. Frames must come in Format_ARGB32 and in the constructor's size,
 * since their rows are read without a check.
 */
#include "animation_encoder.h"
#include "animation_file.h"

#include "figure.h"

#include <gif_lib.h>

#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr int GIF_COLOURS = 256;

// The colours of a GIF's pixels as indices into its table. Figures hold few
// colours, each in many pixels: each colour is looked up once, then found
// again in a table of its own.
class PaletteIndex {
public:
    // The table's own colours go in first, so that they are found without a search for the
    // nearest; of equal colours the first keeps its place. Entry numbers must fit the one byte of
    // GifPixelType, so the table may hold at most 256.
    explicit PaletteIndex(std::vector<QRgb> table) : table_(std::move(table)) {
        Resize(INITIAL_SLOTS);
        for (std::size_t k = 0; k < table_.size(); ++k) {
            const std::uint32_t key = table_[k] | OPAQUE;
            std::size_t slot = Slot(key);
            if (keys_[slot] != key)
                Insert(slot, key, static_cast<GifPixelType>(k));
        }
    }

    GifPixelType operator()(QRgb colour) {
        const std::uint32_t key = colour | OPAQUE;
        const std::size_t slot = Slot(key);
        if (keys_[slot] == key)
            return entries_[slot];
        const GifPixelType entry = Nearest(key);
        Insert(slot, key, entry);
        // Returned from the local: Insert may have moved the entries to a larger table, where slot
        // no longer points at this key.
        return entry;
    }

private:
    // Setting the alpha bits lets colours that differ in alpha alone share a slot, and keeps
    // transparent black from having the key 0 of an empty slot.
    static constexpr std::uint32_t OPAQUE = 0xFF000000u;
    // A power of two, which doubling keeps: Slot masks with the size less one.
    static constexpr std::size_t INITIAL_SLOTS = 1u << 12;

    // The slot holding the key, or the empty one where it would go.
    std::size_t Slot(std::uint32_t key) const {
        const std::size_t mask = keys_.size() - 1;
        std::size_t slot = (key * 0x9E3779B1u) & mask;
        // Linear probing, wrapping at the end. It stops because Insert leaves at least half of the
        // slots empty.
        while (keys_[slot] != 0 && keys_[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }

    // `slot` must come from Slot(key) with no insertion in between. The first 4096 slots are
    // doubled when the 2049th key goes in.
    void Insert(std::size_t slot, std::uint32_t key, GifPixelType entry) {
        keys_[slot] = key;
        entries_[slot] = entry;
        // Kept at most half full, so that probes stay short.
        if (++used_ * 2 > keys_.size())
            Resize(keys_.size() * 2);
    }

    // Places every key anew, since its slot depends on the size; used_ does not change. The swap
    // comes first so that Slot probes the new table while the old one is read.
    void Resize(std::size_t size) {
        std::vector<std::uint32_t> keys(size, 0);
        std::vector<GifPixelType> entries(size, 0);
        keys.swap(keys_);
        entries.swap(entries_);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] != 0) {
                const std::size_t slot = Slot(keys[k]);
                keys_[slot] = keys[k];
                entries_[slot] = entries[k];
            }
        }
    }

    // Squared distances reach at most 3·255² = 195075, well within an int. The strict comparison
    // keeps the first of equally near entries.
    GifPixelType Nearest(QRgb colour) const {
        int best = std::numeric_limits<int>::max();
        std::size_t nearest = 0;
        for (std::size_t k = 0; k < table_.size(); ++k) {
            const int r = qRed(colour) - qRed(table_[k]);
            const int g = qGreen(colour) - qGreen(table_[k]);
            const int b = qBlue(colour) - qBlue(table_[k]);
            const int distance = r * r + g * g + b * b;
            if (distance < best) {
                best = distance;
                nearest = k;
            }
        }
        return static_cast<GifPixelType>(nearest);
    }

    std::vector<QRgb> table_;
    std::vector<std::uint32_t> keys_; // 0 for an empty slot: keys are opaque
    std::vector<GifPixelType> entries_;
    std::size_t used_ = 0;
};

struct MapRelease {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Closes the file of an encoder that is destroyed without Finish or whose constructor throws; a
// deleter cannot report an error, so none is asked for.
struct GifClose {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

// The output function given to EGifOpen, whose UserData is the address of bytes_. Returning the
// full length tells giflib that everything was written.
int Append(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

[[noreturn]] void Fail(const char* what, int error) {
    const char* reason = GifErrorString(error);
    throw std::runtime_error(std::string("the GIF could not ") + what + ": " +
                             (reason ? reason : "unknown error"));
}

class GifEncoder : public AnimationEncoder {
public:
    // Reads 256 entries of `table` without checking its size; GRAPH_GifPalette fills it to that
    // number. The delay is capped at 65535, the most that the format's 16-bit field holds.
    GifEncoder(const std::vector<QRgb>& table, QSize size, int delay)
        : size_(size), delay_(std::min(delay, 0xFFFF)), index_(table), current_(Pixels(size)),
          previous_(Pixels(size)) {
        std::array<GifColorType, GIF_COLOURS> colors{};
        for (int k = 0; k < GIF_COLOURS; ++k) {
            colors[k] = {static_cast<GifByteType>(qRed(table[k])),
                         static_cast<GifByteType>(qGreen(table[k])),
                         static_cast<GifByteType>(qBlue(table[k]))};
        }
        const std::unique_ptr<ColorMapObject, MapRelease> map(
            GifMakeMapObject(GIF_COLOURS, colors.data()));
        if (!map)
            throw std::runtime_error("the GIF's colour table could not be made");
        int error = 0;
        gif_.reset(EGifOpen(&bytes_, Append, &error));
        if (!gif_)
            Fail("be started", error);
        // Frame times and looping are GIF89a's extensions.
        EGifSetGifVersion(gif_.get(), true);
        Check(EGifPutScreenDesc(gif_.get(), size.width(), size.height(), 8, 0, map.get()), "start");
        static constexpr GifByteType LOOP_FOREVER[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE), "loop");
        // 11 is the length of the name. Leader, name, data and trailer make up one extension, so
        // they keep this order and come before the first frame.
        Check(EGifPutExtensionBlock(gif_.get(), 11, "NETSCAPE2.0"), "loop");
        Check(EGifPutExtensionBlock(gif_.get(), sizeof LOOP_FOREVER, LOOP_FOREVER), "loop");
        Check(EGifPutExtensionTrailer(gif_.get()), "loop");
    }

    void Add(const QImage& frame) override {
        const int width = size_.width();
        for (int y = 0; y < size_.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            GifPixelType* out = current_.data() + static_cast<std::size_t>(y) * width;
            // Runs of one colour are the most of a figure.
            QRgb last = line[0];
            GifPixelType entry = index_(last);
            for (int x = 0; x < width; ++x) {
                if (line[x] != last) {
                    last = line[x];
                    entry = index_(last);
                }
                out[x] = entry;
            }
        }
        // The first frame goes out whole: previous_ then holds only zeros that were never drawn,
        // and pixels of entry 0 would pass for unchanged.
        QRect changed = frames_ == 0 ? QRect(QPoint(0, 0), size_) : Changed();
        // A frame the same as the one before still takes its time.
        if (changed.isEmpty())
            changed = QRect(0, 0, 1, 1);
        PutFrame(changed);
        // Keeps this frame for the next comparison without a copy; the next Add overwrites the
        // other buffer in full.
        current_.swap(previous_);
        ++frames_;
    }

    QByteArray Finish() override {
        int error = 0;
        // release() gives the file up, so that GifClose does not close it a second time. Closing
        // still writes through Append, so bytes_ is moved out only afterwards.
        if (EGifCloseFile(gif_.release(), &error) == GIF_ERROR)
            Fail("be finished", error);
        return std::move(bytes_);
    }

private:
    static std::vector<GifPixelType> Pixels(QSize size) {
        return std::vector<GifPixelType>(static_cast<std::size_t>(size.width()) *
                                         static_cast<std::size_t>(size.height()));
    }

    void Check(int result, const char* what) const {
        if (result == GIF_ERROR)
            Fail(what, gif_->Error);
    }

    // The smallest rectangle holding every pixel that differs from the frame
    // before.
    QRect Changed() const {
        const int width = size_.width();
        int top = -1;
        int bottom = -1;
        int left = width;
        int right = -1;
        for (int y = 0; y < size_.height(); ++y) {
            const GifPixelType* now = current_.data() + static_cast<std::size_t>(y) * width;
            const GifPixelType* before = previous_.data() + static_cast<std::size_t>(y) * width;
            if (std::memcmp(now, before, width) == 0)
                continue;
            top = top < 0 ? y : top;
            bottom = y;
            int first = 0;
            // Needs no bound: memcmp found a difference in this row, so this scan and the one from
            // the right both stop at one.
            while (now[first] == before[first])
                ++first;
            int last = width - 1;
            while (now[last] == before[last])
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        // Both corners are inclusive. Differences at x 2 and 5 in row 3 and at x 4 in row 7 give
        // columns 2 to 5 and rows 3 to 7, a part of 4 x 5 pixels.
        return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // The control extension applies to the image that follows it, so it is written first.
    // DISPOSE_DO_NOT leaves the earlier frames on the screen, which is what lets a part alone
    // complete the picture. The null colour map makes the image use the global table.
    void PutFrame(const QRect& part) {
        const GraphicsControlBlock control{.DisposalMode = DISPOSE_DO_NOT,
                                           .UserInputFlag = false,
                                           .DelayTime = delay_,
                                           .TransparentColor = NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
        Check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, length, extension), "time");
        Check(EGifPutImageDesc(gif_.get(), part.left(), part.top(), part.width(), part.height(),
                               false, nullptr),
              "add a frame");
        for (int y = part.top(); y <= part.bottom(); ++y) {
            GifPixelType* line =
                current_.data() + static_cast<std::size_t>(y) * size_.width() + part.left();
            Check(EGifPutLine(gif_.get(), line, part.width()), "add a frame");
        }
    }

    QSize size_;
    int delay_;
    PaletteIndex index_;
    std::vector<GifPixelType> current_;
    std::vector<GifPixelType> previous_;
    int frames_ = 0;
    // Declared before the file, which writes into it as it closes.
    QByteArray bytes_;
    std::unique_ptr<GifFileType, GifClose> gif_;
};

} // namespace

// Returns 256 distinct opaque colours, a number the GifEncoder constructor relies on. The alpha
// bits are set before the search so that equal colours compare equal.
std::vector<QRgb> GRAPH_GifPalette(ColourMap colours) {
    std::vector<QRgb> table;
    const auto add = [&](QRgb colour) {
        colour |= 0xFF000000u;
        if (table.size() < GIF_COLOURS &&
            std::find(table.begin(), table.end(), colour) == table.end())
            table.push_back(colour);
    };
    for (const QRgb colour : GRAPH_Palette(colours))
        add(colour);
    // The figure's paper and ink are in every frame, failed points only in some.
    for (const QRgb colour :
         {qRgb(255, 255, 255), FIGURE_INK, FIGURE_FRAME, COLOUR_FAILED, COLOUR_NOT_A_NUMBER})
        add(colour);
    // Each grey added is the one farthest from the greys in, the darkest of
    // those as far.
    std::array<int, 256> gap{};
    // Above any real distance, 255 at most, so that the first grey covered sets every gap.
    gap.fill(256);
    const auto cover = [&](int level) {
        for (int other = 0; other < 256; ++other)
            gap[other] = std::min(gap[other], std::abs(other - level));
    };
    for (const QRgb colour : table) {
        if (qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour))
            cover(qRed(colour));
    }
    // If 255 were the only grey in, the next would be 0, then 127 (gap 127, tied with 128), then
    // 191 (gap 64). A grey already in has gap 0, so none is added twice.
    while (table.size() < GIF_COLOURS) {
        const auto level = static_cast<int>(std::max_element(gap.begin(), gap.end()) - gap.begin());
        table.push_back(qRgb(level, level, level));
        cover(level);
    }
    return table;
}

std::unique_ptr<AnimationEncoder> GRAPH_GifEncoder(ColourMap colours, QSize size, int delay) {
    return std::make_unique<GifEncoder>(GRAPH_GifPalette(colours), size, delay);
}
