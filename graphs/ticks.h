#pragma once

#include <QFontMetricsF>
#include <QString>

#include <vector>

struct Tick {
    double value;
    QString label;
    bool operator==(const Tick&) const = default;
};

// Labels beside each other (a horizontal axis) need their widths apart,
// labels above each other (a vertical axis or colour bar) their heights.
enum class TickLayout { SideBySide, Stacked };

// Ticks of the range between `from` and `to`, either way round, drawn over
// `length` pixels, in ascending order: at the finest step of 1, 2 or 5 times
// a power of ten at which no two labels overlap at the font's measured size
// and the range's doubles still differ from one multiple to the next. Each
// label has the digits it needs to differ from its neighbours. Empty for an
// empty or unbounded range.
std::vector<Tick> GRAPH_Ticks(double from, double to, double length, const QFontMetricsF& metrics,
                              TickLayout layout);

// A label for each of the values at `step` apart: fixed decimals, or an
// exponent for very large and very small numbers and for steps finer than
// the most decimals, with digits added until neighbours differ. Each is
// written in its shortest form: without trailing zeros, and an exponent
// with the digits it has and a sign only when negative (0.5, 1, 1e8,
// 2.5e-7), unlike the calculator's three-digit exponents.
std::vector<QString> GRAPH_TickLabels(const std::vector<double>& values, double step);
