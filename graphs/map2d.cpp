/*
 * Draws the sampled grid as a map of two-pixel blocks and reports where the extremes lie. One pass
 * over the valid cells finds the extremes and from them the shared range; a second pass scales
 * each valid cell to that range and colours it. The line graph and the level tip use the same
 * range later, so the map has to be drawn before them.
 */
#include "map2d.h"

#include "extremes.h"
#include "numtext.h"
#include "picture.h"
#include "scale.h"
#include "store.h"
#include "threshold.h"

#include <algorithm>

namespace {

struct CellIndex {
    int i;
    int j;
};

// Grey by level, tinted blue below the threshold or green above it.
QRgb CellColour(int level, ThresholdMode mode, int32_t threshold) {
    // With threshold 128 in Below mode, level 100 gives (50, 50, 255). A level equal to the
    // threshold stays grey in both modes.
    const int shade = level / 2;
    if (mode == ThresholdMode::Below && level < threshold) {
        return qRgb(shade, shade, 255);
    }
    if (mode == ThresholdMode::Above && level > threshold) {
        return qRgb(shade, 255, shade);
    }
    return qRgb(level, level, level);
}

// Writes straight into the bitmap: the map is redrawn at every step of the
// threshold slider, and ten thousand painter calls are too slow for that.
class SquareWriter {
public:
    // Keeps a raw pointer into the image, which must therefore stay alive and unconverted while
    // the writer is in use.
    explicit SquareWriter(QImage& image)
        : bits_(image.bits()), bytesPerLine_(image.bytesPerLine()),
          width_(std::min(image.width(), PICTURE_SIZE)),
          height_(std::min(image.height(), PICTURE_SIZE)) {}

    void Fill(int left, int top, int size, QRgb colour) {
        // For a block that starts beyond a narrow image, right is raised to left, so the fill is
        // empty and not reversed: width 50, left 60 and size 2 give 60 to 60.
        const int right = std::max(left, std::min(left + size, width_));
        const int bottom = std::min(top + size, height_);
        for (int y = top; y < bottom; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
            std::fill(line + left, line + right, colour);
        }
    }

private:
    uchar* bits_;
    qsizetype bytesPerLine_;
    int width_;
    int height_;
};

QString ExtremesText(const ExtremesSearch<CellIndex>& search) {
    if (!search.Found()) {
        return QString();
    }
    const CellIndex hi = search.MaxAt();
    const CellIndex lo = search.MinAt();
    return QString::fromStdString(CALC_Sprintf(
        "Max :\nx=%.8f\ny=%.8f\nval=%.8g\nMin :\nx=%.8f\ny=%.8f\nval=%.8g", pos_xy[hi.i].x,
        pos_xy[hi.j].y, search.Max(), pos_xy[lo.i].x, pos_xy[lo.j].y, search.Min()));
}

} // namespace

QString GRAPH_Draw2D(QImage& image, ThresholdMode mode, int32_t level) {
    ExtremesSearch<CellIndex> search;
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            if (ret_2d[i][j].err == 0) {
                search.Consider(ret_2d[i][j].val, {i, j});
            }
        }
    }
    // With no valid cell the range of the previous drawing stays in place.
    if (search.Found()) {
        ret_2d_min = ret_2d[search.MinAt().i][search.MinAt().j].plot - RANGE_MARGIN;
        ret_2d_max = ret_2d[search.MaxAt().i][search.MaxAt().j].plot + RANGE_MARGIN;
    }

    // Fill writes 32-bit pixels, so the format must be settled before the writer takes its
    // pointer.
    if (image.format() != QImage::Format_ARGB32) {
        image.convertTo(QImage::Format_ARGB32);
    }
    SquareWriter squares(image);
    // Failed cells are skipped below and so keep this red.
    squares.Fill(0, 0, PICTURE_SIZE, COLOUR_RED);
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            const ret_cell& cell = ret_2d[i][j];
            if (cell.err == 0) {
                const int step =
                    GRAPH_ScaleStep(cell.plot, ret_2d_min, ret_2d_max, GRAPH_LEVEL_TOP);
                squares.Fill(2 * i, 2 * j, 2, CellColour(step, mode, level));
            }
        }
    }
    return ExtremesText(search);
}
