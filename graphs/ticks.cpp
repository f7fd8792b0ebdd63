#include "ticks.h"

#include "double_gap.h"
#include "numtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr std::array<double, 3> NICE_FACTORS{1, 2, 5};
// Beyond these magnitudes fixed decimals grow too long.
constexpr double LARGEST_FIXED = 1e6;
constexpr double SMALLEST_FIXED = 1e-4;
constexpr int MOST_DIGITS = 17;
// The gap between neighbouring labels, in line heights.
constexpr double LABEL_GAP = 0.5;

// The smallest nice step at least `least`.
double NiceStepAtLeast(double least) {
    // The search starts at the power of ten at or below `least`: for 30 it passes 10 and 20 and
    // returns 50, and for 70 it goes on to 100. `least` must be positive and finite to have a
    // usable logarithm.
    for (int exponent = static_cast<int>(std::floor(std::log10(least)));; ++exponent) {
        for (const double factor : NICE_FACTORS) {
            const double size = factor * std::pow(10.0, exponent);
            if (size >= least)
                return size;
        }
    }
}

// Counted in integers: a double factor would stop moving on past 2^53.
std::vector<double> Multiples(double low, double high, double step) {
    std::vector<double> values;
    // For 0.3 to 2.1 at step 0.5 the factors run from ceil(0.6) = 1 to floor(4.2) = 4, giving 0.5,
    // 1, 1.5 and 2.
    const double first = std::ceil(low / step);
    const double count = std::floor(high / step) - first + 1;
    for (long long k = 0; k < count; ++k) {
        const double factor = first + static_cast<double>(k);
        values.push_back(factor == 0 ? 0.0 : factor * step);
    }
    return values;
}

// Trailing zeros of the decimals go, and so does a point left bare.
std::string WithoutTrailingZeros(std::string digits) {
    if (digits.find('.') == std::string::npos)
        return digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

// The value with `digits` decimals in its shortest form: no trailing zeros,
// and an exponent without a plus sign or leading zeros (1e8, 2.5e-7).
QString Label(double value, bool exponential, int digits) {
    const std::string text = CALC_Sprintf(exponential ? "%.*e" : "%.*f", digits, value);
    const std::size_t e = text.find('e');
    const std::string shortest = WithoutTrailingZeros(text.substr(0, e));
    if (shortest == "0" || shortest == "-0")
        return QStringLiteral("0");
    if (!exponential)
        return QString::fromStdString(shortest);
    const int exponent = std::stoi(text.substr(e + 1));
    return QString::fromStdString(shortest + 'e' + std::to_string(exponent));
}

bool NeighboursDiffer(const std::vector<QString>& labels) {
    // Comparing neighbours is enough for ascending values, whose equal labels stand next to each
    // other.
    return std::adjacent_find(labels.begin(), labels.end()) == labels.end();
}

bool Fits(const std::vector<Tick>& ticks, double low, double high, double length,
          const QFontMetricsF& metrics, TickLayout layout) {
    const double perUnit = length / (high - low);
    const double gap = metrics.height() * LABEL_GAP;
    for (std::size_t k = 1; k < ticks.size(); ++k) {
        const double apart = (ticks[k].value - ticks[k - 1].value) * perUnit;
        // Side by side, half of each label reaches towards the other: widths of 40 and 20 with a
        // gap of 6 need 36 pixels.
        const double needed = layout == TickLayout::Stacked
                                  ? metrics.height() + gap
                                  : (metrics.horizontalAdvance(ticks[k].label) +
                                     metrics.horizontalAdvance(ticks[k - 1].label)) /
                                            2 +
                                        gap;
        if (apart < needed)
            return false;
    }
    return true;
}

} // namespace

std::vector<QString> GRAPH_TickLabels(const std::vector<double>& values, double step) {
    double largest = 0;
    for (const double v : values)
        largest = std::max(largest, std::fabs(v));
    // The small addition keeps a power of ten from dropping an exponent when its logarithm is
    // rounded to just below a whole number.
    const int stepExponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    const bool exponential = largest >= LARGEST_FIXED ||
                             (largest > 0 && largest < SMALLEST_FIXED) ||
                             -stepExponent > MOST_DIGITS;
    // Zeros alone are written without decimals.
    const int largestExponent =
        largest > 0 ? static_cast<int>(std::floor(std::log10(largest))) : stepExponent;
    // A step of 0.05 needs two decimals; a step of 50000 with values up to 1200000 is exponential
    // with 6 - 4 = 2 digits after the point.
    int digits = std::min(exponential ? std::max(0, largestExponent - stepExponent)
                                      : std::max(0, -stepExponent),
                          MOST_DIGITS);
    std::vector<QString> labels;
    // The start is capped at MOST_DIGITS, so at least one round runs. If neighbours are still
    // alike at that limit, the last labels are kept.
    for (; digits <= MOST_DIGITS; ++digits) {
        labels.clear();
        for (const double v : values)
            labels.push_back(Label(v, exponential, digits));
        if (NeighboursDiffer(labels))
            break;
    }
    return labels;
}

std::vector<Tick> GRAPH_Ticks(double from, double to, double length, const QFontMetricsF& metrics,
                              TickLayout layout) {
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    // The comparisons are negated so that a NaN, which fails them, also ends here.
    if (!(high > low) || !std::isfinite(high - low) || !(length > 0))
        return {};
    // No two labels fit closer than one line height apart, and a step finer
    // than the gap between the range's doubles rounds multiples together.
    double step = NiceStepAtLeast(
        std::max((high - low) * metrics.height() / length, CALC_DoubleGap(low, high)));
    std::vector<Tick> ticks;
    for (;;) {
        const std::vector<double> values = Multiples(low, high, step);
        const std::vector<QString> labels = GRAPH_TickLabels(values, step);
        ticks.clear();
        for (std::size_t k = 0; k < values.size(); ++k)
            ticks.push_back({values[k], labels[k]});
        if (ticks.size() < 2 || Fits(ticks, low, high, length, metrics, layout))
            return ticks;
        // Nice steps lie a factor of 2 or 2.5 apart, so 1.5 passes the current one without
        // skipping any: 2 asks for 3 and gets 5.
        step = NiceStepAtLeast(step * 1.5); // the next nice step
    }
}
