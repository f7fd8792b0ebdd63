/*
 * Reduces a view's values to a ValueSpread and chooses the ends of its colour scale from that and
 * the user's choice. GRAPH_PlotScale runs the path: SpreadValues collects the values,
 * GRAPH_ValueSpread takes their percentiles, WithTrueExtremes puts in the points' own extremes,
 * and GRAPH_ChoiceScale settles the ends. SpreadCache takes the same steps up to the last, but
 * keeps the percentiles between calls. GRAPH_ChoiceScale uses two fixed ends as they are, so
 * GRAPH_CheckScaleChoice has to refuse a bad pair beforehand.
 */
#include "plot_scale.h"

#include "result_text.h"
#include "scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double LOW_PERCENTILE = 0.02;
constexpr double HIGH_PERCENTILE = 0.98;
// The true extremes are taken where they lie within this many times the
// percentiles' distance.
constexpr double EXTREMES_WITHIN = 10;
// The symmetric log's band is at least this part of the large magnitudes.
constexpr double SMALLEST_BAND = 1e-6;
// A range of one value on Log spans this factor either way.
constexpr double LOG_MARGIN = 1 + 0x1p-40;

const std::string PROBLEM_NUMBER = "Give a number such as 0.5 or -1e3, or leave it empty";
const std::string PROBLEM_ORDER = "The minimum must be below the maximum";
const std::string PROBLEM_LOG = "Log needs a minimum and maximum above 0";

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The percentile of values at `part` of the way from the least to the
// largest, between the two nearest ranks. Reorders the values.
double Percentile(std::span<double> values, double part) {
    // Needs at least one value, as size() - 1 wraps on none. For 0, 10, 20 and so on up to 100, a
    // part of 0.02 gives rank 0.2 and so 0 + (10 - 0) * 0.2 = 2.
    const double rank = part * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // nth_element leaves nothing smaller after this rank, so the next rank is the least of the
    // rest and no full sort is needed.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(below),
                     values.end());
    const double at = values[below];
    if (below + 1 >= values.size())
        return at;
    const double next =
        *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(below) + 1, values.end());
    return at + (next - at) * (rank - static_cast<double>(below));
}

// The view's values that the spread reads: the sample, or every finite one.
std::vector<double> SpreadValues(const ViewPoints& points) {
    if (points.Computed() < points.Size())
        return points.Sample();
    std::vector<double> values;
    values.reserve(points.Size());
    for (std::size_t index = 0; index < points.Size(); ++index) {
        if (points.State(index) == PointState::Value && !points.IsInfinite(index))
            values.push_back(points.Plot(index));
    }
    return values;
}

// The points' own extremes, which the sample may miss.
ValueSpread WithTrueExtremes(ValueSpread spread, const ViewPoints& points, ScaleKind kind) {
    if (!points.HasValues())
        return spread;
    // On Log the points' lowest may be 0 or less, which has no logarithm, so the lowest stays that
    // of the values read: -5, 2 and 100 keep 2. The highest is taken just when a value above 0 was
    // read, which makes it above 0 as well.
    if (kind != ScaleKind::Log) {
        spread.lowest = points.LowestPlot();
        spread.highest = points.HighestPlot();
    } else if (spread.any) {
        spread.highest = std::max(spread.highest, points.HighestPlot());
    }
    return spread;
}

} // namespace

Expected<std::optional<double>, std::string> GRAPH_ReadScaleEnd(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::optional<double>();
    // The reading takes ',' for a group separator, which a field of one
    // number does not mean.
    const ParsedResult number = CALC_ParseResult(text);
    if (text.find(u',') != text.npos || !number.isNumber || !std::isfinite(number.value))
        return Unexpected(PROBLEM_NUMBER);
    return std::optional<double>(number.value + 0.0); // -0 is 0
}

Expected<void, std::string> GRAPH_CheckScaleChoice(const ScaleChoice& choice) {
    // Written as a negation so that equal ends are refused too, and NaN with them.
    if (choice.low && choice.high && !(*choice.low < *choice.high))
        return Unexpected(PROBLEM_ORDER);
    if (choice.kind == ScaleKind::Log &&
        ((choice.low && !(*choice.low > 0)) || (choice.high && !(*choice.high > 0))))
        return Unexpected(PROBLEM_LOG);
    return {};
}

ValueSpread GRAPH_ValueSpread(std::span<double> values, ScaleKind kind) {
    ValueSpread spread;
    std::size_t count = values.size();
    if (kind == ScaleKind::Log)
        count = static_cast<std::size_t>(
            std::partition(values.begin(), values.end(), [](double v) { return v > 0; }) -
            values.begin());
    const std::span<double> domain = values.first(count);
    if (domain.empty())
        return spread;
    spread.any = true;
    const auto [lowest, highest] = std::minmax_element(domain.begin(), domain.end());
    // The extremes are copied out before Percentile runs, because it reorders the values under
    // these iterators.
    spread.lowest = *lowest;
    spread.highest = *highest;
    spread.low = Percentile(domain, LOW_PERCENTILE);
    spread.high = Percentile(domain, HIGH_PERCENTILE);
    if (kind != ScaleKind::SymLog)
        return spread;
    std::vector<double> magnitudes;
    magnitudes.reserve(domain.size());
    for (const double v : domain) {
        // Zero has no logarithm and would pull the small magnitude towards 0. With zeros alone
        // anyMagnitude stays false and the threshold becomes 1.
        if (v != 0)
            magnitudes.push_back(std::fabs(v));
    }
    if (magnitudes.empty())
        return spread;
    spread.anyMagnitude = true;
    spread.smallMagnitude = Percentile(magnitudes, LOW_PERCENTILE);
    spread.largeMagnitude = Percentile(magnitudes, HIGH_PERCENTILE);
    return spread;
}

ValueSpread GRAPH_PointsSpread(const ViewPoints& points, ScaleKind kind) {
    std::vector<double> values = SpreadValues(points);
    return WithTrueExtremes(GRAPH_ValueSpread(values, kind), points, kind);
}

double GRAPH_SymLogThreshold(const ValueSpread& spread) {
    if (!spread.anyMagnitude)
        return 1;
    // Magnitudes of 1e-9 and 10 give a band of 1e-5 instead of 1e-9.
    return std::max(spread.smallMagnitude, spread.largeMagnitude * SMALLEST_BAND);
}

namespace {

// The automatic ends: the percentiles, or the extremes where they lie close.
std::pair<double, double> AutomaticEnds(const ValueSpread& spread, const ScaleTransform& axis) {
    const double within = axis.Forward(spread.high) - axis.Forward(spread.low);
    const double whole = axis.Forward(spread.highest) - axis.Forward(spread.lowest);
    // On a linear axis, percentiles 1 and 9 with extremes 0 and 10 give 10 <= 80, so the ends are
    // 0 and 10; a highest of 1000 gives 1000 > 80, and the ends are 1 and 9. Equal percentiles
    // leave no distance to compare with, so the extremes are taken.
    if (spread.low == spread.high || whole <= EXTREMES_WITHIN * within)
        return {spread.lowest, spread.highest};
    return {spread.low, spread.high};
}

} // namespace

std::optional<ColourScale> GRAPH_ChoiceScale(ColourMap map, const ScaleChoice& choice,
                                             const ValueSpread& spread) {
    const bool automatic = !choice.low || !choice.high;
    if (automatic && !spread.any)
        return std::nullopt;
    ColourScale scale{map, 0, 0, choice.kind, 1};
    // Transform() gets no argument, so the band has to be in the scale before AutomaticEnds
    // measures on its axis.
    if (choice.kind == ScaleKind::SymLog)
        scale.threshold = GRAPH_SymLogThreshold(spread);
    const auto [autoLow, autoHigh] =
        automatic ? AutomaticEnds(spread, scale.Transform()) : std::pair<double, double>{};
    scale.low = choice.low.value_or(autoLow);
    scale.high = choice.high.value_or(autoHigh);
    if (!automatic)
        return scale;
    const bool bothAutomatic = !choice.low && !choice.high;
    // With low fixed at 5 and values from 1 to 3, high becomes the next double above 5: the fixed
    // end is not moved and the range is not empty.
    if (!bothAutomatic && !(scale.low < scale.high)) {
        // The automatic end meets the fixed one: the values beyond it take
        // its colour, those beyond the fixed end the other one's.
        if (choice.low)
            scale.high = std::nextafter(scale.low, HUGE_VAL);
        else
            scale.low = std::nextafter(scale.high, -HUGE_VAL);
        return scale;
    }
    if (choice.kind == ScaleKind::Log) {
        // Dividing and multiplying by a factor keeps low above 0, which subtracting a margin might
        // not.
        if (bothAutomatic && scale.low == scale.high) {
            scale.low /= LOG_MARGIN;
            scale.high *= LOG_MARGIN;
        }
        return scale;
    }
    if (bothAutomatic) {
        const ColourScale widened = GRAPH_ColourScale(map, scale.low, scale.high, RANGE_MARGIN);
        scale.low = widened.low;
        scale.high = widened.high;
    }
    return scale;
}

std::optional<ColourScale> GRAPH_PlotScale(const ViewPoints& points, ColourMap map,
                                           const ScaleChoice& choice) {
    const bool automatic = !choice.low || !choice.high;
    // SymLog reads the spread even with both ends fixed, since its band comes from the magnitudes;
    // on the other kinds two fixed ends save the pass over the points.
    return GRAPH_ChoiceScale(map, choice,
                             automatic || choice.kind == ScaleKind::SymLog
                                 ? GRAPH_PointsSpread(points, choice.kind)
                                 : ValueSpread{});
}

ScaleBeyond GRAPH_ScaleBeyond(const ViewPoints& points, const ColourScale& scale) {
    const bool values = points.HasValues();
    // On Log the low end is above 0, so values not above 0 count as beyond it without a test of
    // their own.
    return {points.NegativeInfinite() > 0 || (values && points.LowestPlot() < scale.low),
            points.PositiveInfinite() > 0 || (values && points.HighestPlot() > scale.high)};
}

const ValueSpread& SpreadCache::Of(const ViewPoints& points, ScaleKind kind) {
    // The last point changes the source from the sample to all finite values even when the
    // sample's size stays the same, hence the flag. The key names no view, so a new one without
    // Clear() could get the old percentiles. The returned reference is to a member that the next
    // call overwrites.
    const Key key{points.Sample().size(), points.Computed() == points.Size(), kind};
    if (key_ != key) {
        std::vector<double> values = SpreadValues(points);
        spread_ = GRAPH_ValueSpread(values, kind);
        key_ = key;
    }
    // The extremes move on after the sample is full.
    shown_ = WithTrueExtremes(spread_, points, kind);
    return shown_;
}
