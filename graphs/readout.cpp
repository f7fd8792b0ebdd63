#include "readout.h"

#include "numtext.h"
#include "picture.h"
#include "scale.h"
#include "store.h"
#include "threshold.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string ValueText(const ret_cell& cell) {
    return cell.err != 0 ? std::string("Error") : CALC_Sprintf("val=%.10g", cell.val);
}

} // namespace

std::optional<QString> GRAPH_Readout1D(int px, int py) {
    const int k = GRAPH_SampleAt(px);
    if (k < 0 || GRAPH_SampleAt(py) < 0) {
        return std::nullopt;
    }
    return QString::fromStdString(CALC_Sprintf("x=%.8f\n", pos_xy[k].x) + ValueText(ret_1d[k]));
}

std::optional<QString> GRAPH_Readout2D(int px, int py) {
    const int i = GRAPH_SampleAt(px);
    const int j = GRAPH_SampleAt(py);
    if (i < 0 || j < 0) {
        return std::nullopt;
    }
    return QString::fromStdString(CALC_Sprintf("x=%.8f\ny=%.8f\n", pos_xy[i].x, pos_xy[j].y) +
                                  ValueText(ret_2d[i][j]));
}

QString GRAPH_LevelTip(int32_t level, bool folded) {
    // The map's step of a value, run backwards on the values' own range
    // (without the margin that keeps a flat map's range from being empty),
    // weighing the two ends so that the widest range stays finite.
    const double low = ret_2d_min + RANGE_MARGIN;
    const double high = ret_2d_max - RANGE_MARGIN;
    const double share = static_cast<double>(level) / GRAPH_LEVEL_TOP;
    double value = low * (1 - share) + high * share;
    if (folded)
        value = std::atanh(std::clamp(value, -1.0, 1.0));
    return QString::fromStdString(CALC_Sprintf("level=%d\nval=%.10g", level, value));
}
