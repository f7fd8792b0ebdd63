/*
 * Converts values to places on the axis along which a scale spreads its colours, and back. Forward
 * and Inverse mirror each other branch by branch, so they must change together and be called with
 * the same kind and threshold.
 */
#include "scale_transform.h"

#include <cmath>

namespace {

// Where the linear band of the symmetric log ends on its axis: matplotlib's
// linscale of 1 over 1 − 1/base.
constexpr double SYMLOG_BAND = 1 / (1 - 1 / 10.0);

} // namespace

const char* GRAPH_ScaleKindName(ScaleKind kind) {
    // Indexed by the enum's value, so the order must match ScaleKind. A kind added without a name
    // still compiles and leaves a null pointer.
    static constexpr std::array<const char*, SCALE_KINDS.size()> NAMES{"Linear", "Log",
                                                                       "Symmetric log"};
    return NAMES[static_cast<std::size_t>(kind)];
}

const char* GRAPH_ScaleKindWord(ScaleKind kind) {
    static constexpr std::array<const char*, SCALE_KINDS.size()> WORDS{"linear", "log", "symlog"};
    return WORDS[static_cast<std::size_t>(kind)];
}

double ScaleTransform::Forward(double value) const {
    switch (kind) {
    case ScaleKind::Linear:
        break;
    case ScaleKind::Log:
        // NaN fails the comparison and also ends up at -infinity.
        return value > 0 ? std::log10(value) : -HUGE_VAL;
    case ScaleKind::SymLog: {
        const double magnitude = std::fabs(value);
        // Needs a threshold above 0. With threshold 2, 1 gives about 0.556 and -200 about -3.111.
        if (magnitude <= threshold)
            return value / threshold * SYMLOG_BAND;
        return std::copysign(SYMLOG_BAND + std::log10(magnitude / threshold), value);
    }
    }
    return value;
}

double ScaleTransform::Inverse(double place) const {
    switch (kind) {
    case ScaleKind::Linear:
        break;
    case ScaleKind::Log:
        // Places at -infinity come back as 0, whichever value they came from.
        return std::pow(10.0, place);
    case ScaleKind::SymLog: {
        const double distance = std::fabs(place);
        if (distance <= SYMLOG_BAND)
            return place / SYMLOG_BAND * threshold;
        return std::copysign(threshold * std::pow(10.0, distance - SYMLOG_BAND), place);
    }
    }
    return place;
}
