// Times the drawing of the 2D map and of the 1D graph on a full valid grid.
#include "graph1d.h"
#include "map2d.h"
#include "picture.h"
#include "store.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

void FillWave() {
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            const double v = std::sin(i * 0.1) * std::cos(j * 0.1);
            ret_2d[i][j] = {0, v, v};
        }
    }
}

template <typename Draw> double MicrosecondsPerDrawing(int repeats, Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < repeats; ++n) {
        draw(n);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / repeats;
}

} // namespace

int main() {
    FillWave();
    QImage image = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));
    constexpr int repeats = 2000;
    // The threshold slider steps through the levels while the map is redrawn.
    const double map = MicrosecondsPerDrawing(
        repeats, [&](int n) { GRAPH_Draw2D(image, GRAPH_ModeOf(1 + n % 2), n % 256); });
    const double graph =
        MicrosecondsPerDrawing(repeats, [&](int n) { GRAPH_Draw1D(image, n % GRID_SIZE); });
    std::printf("2D map:   %8.1f us per drawing\n", map);
    std::printf("1D graph: %8.1f us per drawing\n", graph);
    return 0;
}
