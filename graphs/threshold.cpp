#include "threshold.h"

namespace {

constexpr int32_t MODE_COUNT = 3;
constexpr const char* MODE_CAPTIONS[MODE_COUNT] = {"-", "LT", "GT"};

} // namespace

int32_t GRAPH_NextMode(int32_t mode) {
    return (mode + 1) % MODE_COUNT;
}

const char* GRAPH_ModeCaption(int32_t mode) {
    return mode >= 0 && mode < MODE_COUNT ? MODE_CAPTIONS[mode] : MODE_CAPTIONS[0];
}

bool GRAPH_ModeUsesLevel(int32_t mode) {
    return mode == 1 || mode == 2;
}
