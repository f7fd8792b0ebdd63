/*
 * Draws the two pictures in sequence and returns their texts together.
 */
#include "swept.h"

#include "map2d.h"

SweptTexts GRAPH_DrawSwept(QImage& map, ThresholdMode mode, int32_t level, QImage& graph, int row) {
    QString mapText = GRAPH_Draw2D(map, mode, level);
    return {std::move(mapText), GRAPH_Draw1D(graph, row)};
}
