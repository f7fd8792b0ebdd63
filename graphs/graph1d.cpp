/*
 * Cuts one row out of the sampled grid, finds its extremes and draws it as a line graph with red
 * columns at failed samples. The grid, the positions and the plotting range are shared state, and
 * the range is only read here, so it must be set before a row is drawn.
 */
#include "graph1d.h"

#include "extremes.h"
#include "numtext.h"
#include "picture.h"
#include "scale.h"
#include "store.h"

#include <QPainter>
#include <algorithm>

namespace {

// The pixel row of a plotted value: the range's lower end at the bottom.
int RowOf(double plot) {
    // Pixel rows grow downward, hence the subtraction: step 0 lands on row 201 and step 201 on row
    // 0.
    return PICTURE_LAST - GRAPH_ScaleStep(plot, ret_2d_min, ret_2d_max, PICTURE_LAST);
}

RowTexts TextsOfRow(const ExtremesSearch<int>& search, int row) {
    if (!search.Found()) {
        return {false, QString(), QString()};
    }
    return {true, QString::fromStdString(CALC_Sprintf("y=%.8f", pos_xy[row].y)),
            QString::fromStdString(CALC_Sprintf("Max :\nx=%.8f\nval=%.8g\nMin :\nx=%.8f\nval=%.8g",
                                                pos_xy[search.MaxAt()].x, search.Max(),
                                                pos_xy[search.MinAt()].x, search.Min()))};
}

// A one-pixel aliased line that covers both of its end pixels.
void DrawLine(QPainter& painter, QRgb colour, int x0, int y0, int x1, int y1) {
    painter.setPen(QPen(QColor::fromRgb(colour), 1, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(x0, y0, x1, y1);
}

void DrawRow(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, PICTURE_SIZE, PICTURE_SIZE, QColor::fromRgb(COLOUR_WHITE));
    for (int k = 0; k < GRID_SIZE; ++k) {
        // Sample k owns pixel columns 2k and 2k + 1, so sample 100 ends on column 201.
        const int x = 2 * k;
        if (ret_1d[k].err != 0) {
            DrawLine(painter, COLOUR_RED, x, 0, x, PICTURE_LAST);
            continue;
        }
        const int y = RowOf(ret_1d[k].plot);
        // Without a valid right neighbour the line stops at the sample's own second column and
        // leaves a failed neighbour's red column uncovered.
        if (k + 1 < GRID_SIZE && ret_1d[k + 1].err == 0) {
            DrawLine(painter, COLOUR_DARK_SLATE_BLUE, x, y, x + 2, RowOf(ret_1d[k + 1].plot));
        } else {
            DrawLine(painter, COLOUR_DARK_SLATE_BLUE, x, y, x + 1, y);
        }
    }
}

} // namespace

RowTexts GRAPH_Draw1D(QImage& image, int row) {
    row = std::clamp(row, 0, GRID_SIZE - 1);
    ExtremesSearch<int> search;
    for (int k = 0; k < GRID_SIZE; ++k) {
        // The copy is made even when the image is null, because the 1D readout reads ret_1d.
        ret_1d[k] = ret_2d[k][row];
        if (ret_1d[k].err == 0) {
            search.Consider(ret_1d[k].val, k);
        }
    }
    if (!image.isNull()) {
        DrawRow(image);
    }
    return TextsOfRow(search, row);
}
