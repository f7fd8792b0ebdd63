/*
 * Converts a parameter's value to slider positions and text and back, and moves it while playing.
 * A play runs through phases: GRAPH_PlayStart turns the value into one, GRAPH_PlayAt advances it
 * by the elapsed time, and GRAPH_PlayValue turns it back into a value. Nothing is remembered
 * between calls.
 */
#include "parameter_play.h"

#include "numtext.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

ParameterRange GRAPH_ParameterRange(double value) {
    return {std::min(PARAMETER_LOW, value), std::max(PARAMETER_HIGH, value)};
}

double GRAPH_SliderValue(ParameterRange range, int position) {
    if (position <= 0)
        return range.low;
    if (position >= PARAMETER_STEPS)
        return range.high;
    // The ends returned above avoid rounding here; on -10 to 10, position 750 gives 5.
    return range.low + (range.high - range.low) * position / PARAMETER_STEPS;
}

int GRAPH_SliderPosition(ParameterRange range, double value) {
    if (!(range.high > range.low))
        return 0;
    const double position = (value - range.low) / (range.high - range.low) * PARAMETER_STEPS;
    return static_cast<int>(std::lround(std::clamp(position, 0.0, double(PARAMETER_STEPS))));
}

QString GRAPH_ParameterText(double value) {
    return QString::fromStdString(CALC_ShortestNumber(value));
}

std::optional<double> GRAPH_ReadParameter(const QString& text) {
    for (QLocale locale : {QLocale::c(), QLocale()}) {
        // Without group separators "1,5" fails in the "C" locale and can still be read by a locale
        // with a decimal comma.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool isNumber = false;
        const double value = locale.toDouble(text.trimmed(), &isNumber);
        if (isNumber && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

namespace {

// The phases of one whole cycle of a mode.
double Cycle(PlayMode mode) {
    return mode == PlayMode::BackAndForth ? 2 : 1;
}

} // namespace

double GRAPH_PlayStart(PlayMode mode, ParameterRange range, double value, bool rising) {
    const double part = range.high > range.low
                            ? std::clamp((value - range.low) / (range.high - range.low), 0.0, 1.0)
                            : 0;
    // On -10 to 10 a falling 5 has part 0.75 and starts at phase 1.25, which GRAPH_PlayValue maps
    // back to 5.
    if (mode == PlayMode::BackAndForth)
        return rising || part == 0 ? part : 2 - part;
    return part >= 1 ? 0 : part;
}

PlayPhase GRAPH_PlayAt(PlayMode mode, double start, double seconds, double passSeconds) {
    // A pass of no duration counts as already run once, which also avoids dividing by zero.
    const double phase = start + (passSeconds > 0 ? seconds / passSeconds : 1);
    if (mode == PlayMode::Once)
        return {std::min(phase, 1.0), phase >= 1};
    return {std::fmod(phase, Cycle(mode)), false};
}

double GRAPH_PlayValue(ParameterRange range, double phase) {
    const double part = phase <= 1 ? phase : 2 - phase;
    if (part <= 0)
        return range.low;
    if (part >= 1)
        return range.high;
    return range.low + (range.high - range.low) * part;
}
