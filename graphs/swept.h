#pragma once

#include "graph1d.h"
#include "threshold.h"

#include <QImage>
#include <QString>
#include <cstdint>

struct SweptTexts {
    QString map; // the map's extremes text
    RowTexts row;
};

// Draws both pictures of a sweep just stored, in the one order that works:
// the map first, as it fixes ret_2d_min and ret_2d_max, the range that the
// row's graph is drawn on, then the graph of row `row`, which fills ret_1d.
SweptTexts GRAPH_DrawSwept(QImage& map, ThresholdMode mode, int32_t level, QImage& graph, int row);
