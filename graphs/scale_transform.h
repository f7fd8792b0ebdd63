#pragma once

#include <array>

// How a colour scale spreads values over its colours: evenly; by their
// logarithm, where values not above 0 lie below every end; or symmetric log,
// evenly within ±threshold of 0 and by the logarithm of the magnitude beyond,
// as matplotlib's symlog of base 10 and linear scale 1 does.
enum class ScaleKind { Linear, Log, SymLog };
inline constexpr std::array SCALE_KINDS{ScaleKind::Linear, ScaleKind::Log, ScaleKind::SymLog};

// The name a list shows, and the word the command line takes.
const char* GRAPH_ScaleKindName(ScaleKind kind);
const char* GRAPH_ScaleKindWord(ScaleKind kind);

// The axis on which a scale spreads its colours evenly. Log: log10(v), -inf
// for v <= 0. Symmetric log with threshold C: v·A/C within ±C, and
// sign(v)·(A + log10(|v|/C)) beyond, A = 1/(1 − 1/10), so that the two parts
// meet at ±C.
struct ScaleTransform {
    ScaleKind kind = ScaleKind::Linear;
    double threshold = 1;

    double Forward(double value) const;
    // The value at a place on that axis.
    double Inverse(double place) const;
};
