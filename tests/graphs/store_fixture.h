#pragma once

#include "grid.h"
#include "qstring_print.h"
#include "store.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Starts every test from the store as the program starts (every cell in the
// reset state), with easily read positions: x = i / 2, y = 10 + j / 4.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        CALC_Reset(ret_2d);
        CALC_Reset(ret_1d);
        for (int i = 0; i < GRID_SIZE; ++i) {
            pos_xy[i] = {i * 0.5, 10 + i * 0.25};
        }
        ret_2d_min = 0;
        ret_2d_max = 0;
    }

    static void SetCell(int i, int j, double val, double plot) { ret_2d[i][j] = {0, val, plot}; }
    static void SetCell(int i, int j, double val) { SetCell(i, j, val, val); }

    static void FillGrid(double val) {
        for (int i = 0; i < GRID_SIZE; ++i) {
            for (int j = 0; j < GRID_SIZE; ++j) {
                SetCell(i, j, val);
            }
        }
    }
};

// Pixels compared as "r,g,b,a" so that a failure reads plainly.
inline std::string ColourText(QRgb colour) {
    return std::to_string(qRed(colour)) + "," + std::to_string(qGreen(colour)) + "," +
           std::to_string(qBlue(colour)) + "," + std::to_string(qAlpha(colour));
}

inline std::string ColourAt(const QImage& image, int x, int y) {
    return ColourText(image.pixel(x, y));
}
