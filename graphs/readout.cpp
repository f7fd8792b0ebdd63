#include "readout.h"

#include "numtext.h"
#include "picture.h"
#include "store.h"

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
