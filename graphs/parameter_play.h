#pragma once

#include <QString>

#include <optional>

// A parameter's slider, its range and its playing: plain numbers that the
// plot window's parameter rows show.

// The slider's positions from the range's low end to its high end.
inline constexpr int PARAMETER_STEPS = 1000;
// The range a new row offers, widened to hold its value.
inline constexpr double PARAMETER_LOW = -10;
inline constexpr double PARAMETER_HIGH = 10;
inline constexpr double PARAMETER_PASS_SECONDS = 5;

struct ParameterRange {
    double low = PARAMETER_LOW;
    double high = PARAMETER_HIGH;
    bool operator==(const ParameterRange&) const = default;
};

// The default range widened to hold `value`.
ParameterRange GRAPH_ParameterRange(double value);

// The value at a slider position, exact at both ends.
double GRAPH_SliderValue(ParameterRange range, int position);
// The position nearest a value, held within the slider.
int GRAPH_SliderPosition(ParameterRange range, double value);

// A value as the plot's readout writes numbers: the shortest text that reads
// back as it.
QString GRAPH_ParameterText(double value);
// A finite number typed into a value or range field, in the "C" locale or
// the user's; nothing for any other text.
std::optional<double> GRAPH_ReadParameter(const QString& text);

// How a playing parameter moves: from low to high once and stop; over and
// over; or there and back again.
enum class PlayMode { Once, Loop, BackAndForth };

// Where a play stands: the part of its passes run, from 0 at the low end; 1
// is the high end, and for back and forth 2 is the low end again.
struct PlayPhase {
    double phase = 0;
    bool finished = false; // a single pass has reached the high end
};

// The phase at which playing from `value` starts: a play at its end starts
// again from the low end.
double GRAPH_PlayStart(PlayMode mode, ParameterRange range, double value, bool rising);
// The phase `seconds` after `start`, each pass lasting `passSeconds`.
PlayPhase GRAPH_PlayAt(PlayMode mode, double start, double seconds, double passSeconds);
// The value at a phase.
double GRAPH_PlayValue(ParameterRange range, double phase);
