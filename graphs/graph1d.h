#pragma once

#include <QImage>
#include <QString>

struct RowTexts {
    bool hasValid; // false: the y and extremes boxes keep their texts
    QString y;
    QString extremes;
};

// Copies row `row` of ret_2d into ret_1d and draws it as the line graph on the
// range ret_2d_min..ret_2d_max into the image's 202 x 202 square. A row
// outside 0..100 is taken as the nearest one.
RowTexts GRAPH_Draw1D(QImage& image, int row);
