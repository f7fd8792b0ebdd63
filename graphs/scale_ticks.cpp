/*
 * Chooses round values for colour bar ticks and contour levels on logarithmic scales. Both
 * searches walk the same ladder of rungs from fine to coarse and take the first that suits: ticks
 * need labels that fit the length, contours a number of levels within the request. Each remembers
 * the last crowded rung in `finer`, to fall back on when the next one holds too few values. Linear
 * scales, and ranges where the ladder offers nothing usable, go to GRAPH_Ticks or
 * GRAPH_ContourLevels.
 */
#include "scale_ticks.h"

#include "numtext.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A rung of the ladder: these mantissas times every `stride`th power of ten.
struct Rung {
    // Kept ascending, as Within appends values in this order without sorting.
    std::vector<int> mantissas;
    // Counted from 10^0: a stride of 5 allows 1e-5, 1 and 1e5.
    int stride;
};

const std::vector<Rung>& Ladder() {
    static const std::vector<Rung> rungs = [] {
        std::vector<Rung> all{{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 1}, {{1, 2, 5}, 1}};
        // Doubles span about 630 decades: a stride of 1000 leaves one power.
        for (int stride = 1; stride <= 1000; stride *= 10) {
            for (const int factor : {1, 2, 5}) {
                if (stride * factor <= 1000)
                    all.push_back({{1}, stride * factor});
            }
        }
        return all;
    }();
    return rungs;
}

// The double nearest mantissa·10^exponent.
double Decimal(int mantissa, int exponent) {
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double value = 0;
    // The text route avoids the rounding of pow times mantissa, which could push a value just past
    // an end of the range. A number beyond the doubles leaves `value` at 0, which Within drops.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The rung's values within low..high, both above 0, ascending.
std::vector<double> Within(const Rung& rung, double low, double high) {
    std::vector<double> values;
    // Written as negations so that NaN ends give no values too.
    if (!(low > 0) || !(high >= low) || !std::isfinite(high))
        return values;
    // One extra power on either side covers a logarithm rounded across a whole number; the
    // comparison with low and high below decides what stays.
    const int first = std::max(static_cast<int>(std::floor(std::log10(low))) - 1, -330);
    const int last = std::min(static_cast<int>(std::ceil(std::log10(high))) + 1, 310);
    for (int exponent = first; exponent <= last; ++exponent) {
        // The remainder of a negative exponent is negative or 0, so this test holds on both sides
        // of 10^0.
        if (exponent % rung.stride != 0)
            continue;
        for (const int mantissa : rung.mantissas) {
            const double v = Decimal(mantissa, exponent);
            if (v >= low && v <= high && v > 0)
                values.push_back(v);
        }
    }
    return values;
}

// The rung's values over the scale's range, ascending.
std::vector<double> RungValues(const Rung& rung, const ColourScale& scale) {
    if (scale.kind == ScaleKind::Log)
        return Within(rung, scale.low, scale.high);
    // The symmetric log: each sign beyond the band, and 0.
    const double band = scale.threshold;
    std::vector<double> values;
    // Negative values are found as magnitudes and then appended in reverse. For -1000..10 with
    // threshold 1, the powers 1 to 1000 become -1000, -100, -10, -1, followed by 0, 1 and 10. A
    // range wholly above 0 makes -scale.low negative, and Within returns nothing.
    const std::vector<double> negative = Within(rung, std::max(band, -scale.high), -scale.low);
    for (auto v = negative.rbegin(); v != negative.rend(); ++v)
        values.push_back(-*v);
    if (scale.low <= 0 && scale.high >= 0)
        values.push_back(0);
    const std::vector<double> positive = Within(rung, std::max(band, scale.low), scale.high);
    values.insert(values.end(), positive.begin(), positive.end());
    return values;
}

bool Fits(const std::vector<double>& values, const ColourScale& scale, double length,
          const QFontMetricsF& metrics) {
    // Labels a line and a half apart, as the linear ticks keep them.
    const double needed = metrics.height() * 1.5;
    for (std::size_t k = 1; k < values.size(); ++k) {
        const double apart =
            (GRAPH_ScaleFraction(scale, values[k]) - GRAPH_ScaleFraction(scale, values[k - 1])) *
            length;
        // Negated so that a NaN distance counts as not fitting.
        if (!(apart >= needed))
            return false;
    }
    return true;
}

std::vector<Tick> Labelled(const std::vector<double>& values) {
    std::vector<Tick> ticks;
    for (const double v : values)
        ticks.push_back({v, QString::fromStdString(CALC_ShortestNumber(v))});
    return ticks;
}

// The `count` values nearest the middle of the scale, ascending.
std::vector<double> NearestMiddle(std::vector<double> values, const ColourScale& scale,
                                  std::size_t count) {
    // Distance is measured on the scale's own axis, not between the values. The sort is stable, so
    // of two equally distant values the lower one wins.
    std::stable_sort(values.begin(), values.end(), [&](double a, double b) {
        return std::fabs(GRAPH_ScaleFraction(scale, a) - 0.5) <
               std::fabs(GRAPH_ScaleFraction(scale, b) - 0.5);
    });
    values.resize(std::min(count, values.size()));
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

// Not clamped: a value outside the range gives a result below 0 or above 1. On Log from 1 to 1000,
// 10 sits at 1/3.
double GRAPH_ScaleFraction(const ColourScale& scale, double value) {
    const ScaleTransform axis = scale.Transform();
    const double low = axis.Forward(scale.low);
    return (axis.Forward(value) - low) / (axis.Forward(scale.high) - low);
}

std::vector<Tick> GRAPH_ScaleTicks(const ColourScale& scale, double length,
                                   const QFontMetricsF& metrics) {
    if (scale.kind != ScaleKind::Linear) {
        std::vector<double> finer;
        // With a line height of 12, labels need 18 pixels. On Log 1..1000 over 90 pixels a decade
        // takes 30, so 1 and 2 are only 9 apart and the first two rungs fail; the plain powers
        // fit.
        for (const Rung& rung : Ladder()) {
            const std::vector<double> values = RungValues(rung, scale);
            if (values.size() >= 2 && Fits(values, scale, length, metrics))
                return Labelled(values);
            if (values.size() < 2) {
                // Only where finer rungs crowd: a range with one decimal of
                // the finest rung reads better on linear ticks.
                if (finer.empty())
                    break;
                // The previous rung was too crowded and this one has at most one value: that value
                // is used, or else the crowded rung's value nearest the middle.
                return Labelled(values.empty() ? NearestMiddle(finer, scale, 1) : values);
            }
            finer = values;
        }
    }
    return GRAPH_Ticks(scale.low, scale.high, length, metrics, TickLayout::Stacked);
}

std::vector<double> GRAPH_ScaleContourLevels(const ContourRequest& request,
                                             const ColourScale& scale) {
    if (request.count > 0 && scale.kind != ScaleKind::Linear) {
        const auto most = static_cast<std::size_t>(request.count);
        std::vector<double> finer;
        for (const Rung& rung : Ladder()) {
            const std::vector<double> values = RungValues(rung, scale);
            // Log 1..1000 with a count of 5: the rungs hold 28, 10 and 4 values, so the levels are
            // 1, 10, 100 and 1000.
            if (values.size() <= most) {
                if (!values.empty())
                    return values;
                // Log 1.5..8 with a count of 1: the second rung has 2 and 5, the powers none, so
                // 5, the nearer to the middle, is taken.
                if (!finer.empty())
                    return NearestMiddle(finer, scale, most);
                break;
            }
            finer = values;
        }
    }
    return GRAPH_ContourLevels(request, scale.low, scale.high);
}
