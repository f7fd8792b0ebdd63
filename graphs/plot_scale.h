#pragma once

#include "colours.h"
#include "expected.h"
#include "scale_transform.h"
#include "view_points.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The colour scale of a view: its kind and its ends, each fixed or
// automatic. Automatic ends are the 2nd and 98th percentiles of the finite
// plotted values (of the values above 0 for Log), so that a few extreme
// values such as those near a pole do not take the whole scale; they widen
// to the true extremes where those lie within ten times the percentiles'
// distance, on the transform's axis, so that a smooth function keeps its full
// range, and where the two percentiles are one value. Values beyond an end
// take its colour.

struct ScaleChoice {
    ScaleKind kind = ScaleKind::Linear;
    std::optional<double> low;  // fixed where given
    std::optional<double> high; // fixed where given
    bool operator==(const ScaleChoice&) const = default;
};

// Reads an end's field, numbers in the "C" locale: empty or blank is
// automatic; else a finite number. Fails with one short line for the user.
Expected<std::optional<double>, std::string> GRAPH_ReadScaleEnd(std::u16string_view text);

// Whether fixed ends suit each other and the kind: the low below the high,
// and for Log both above 0. Fails with one short line for the user.
Expected<void, std::string> GRAPH_CheckScaleChoice(const ScaleChoice& choice);

// What automatic ends read of the finite plotted values in the kind's domain
// (all of them, or those above 0 for Log): their extremes and 2nd and 98th
// percentiles, and for the symmetric log those of their non-zero magnitudes.
struct ValueSpread {
    bool any = false;
    double lowest = 0;
    double highest = 0;
    double low = 0;  // the 2nd percentile
    double high = 0; // the 98th percentile
    bool anyMagnitude = false;
    double smallMagnitude = 0; // the 2nd percentile of the non-zero magnitudes
    double largeMagnitude = 0; // their 98th percentile
};

// The spread of these values; percentiles interpolate between the nearest
// ranks. Reorders `values`.
ValueSpread GRAPH_ValueSpread(std::span<double> values, ScaleKind kind);

// The spread of a view's points: from the sample of the first points while
// some are missing, from every point once all are in, with the true
// extremes of the points in either case.
ValueSpread GRAPH_PointsSpread(const ViewPoints& points, ScaleKind kind);

// The symmetric log's linear band: ±the 2nd percentile of the non-zero
// magnitudes, but at least a millionth of their 98th percentile, so that
// the logarithmic part spans at most about six decades more than the values
// do; ±1 where there is no magnitude.
double GRAPH_SymLogThreshold(const ValueSpread& spread);

// The scale chosen over a spread. With both ends automatic a range of one
// value is widened by RANGE_MARGIN (by a factor as close to 1 on Log), and
// the diverging map is made symmetric about 0 where the range spans it
// (not on Log). An automatic end that would not lie beyond a fixed one
// comes next to it, one double away. Nothing where an automatic end has no
// value to read.
std::optional<ColourScale> GRAPH_ChoiceScale(ColourMap map, const ScaleChoice& choice,
                                             const ValueSpread& spread);

// The colour scale of a view's points as chosen.
std::optional<ColourScale> GRAPH_PlotScale(const ViewPoints& points, ColourMap map,
                                           const ScaleChoice& choice = {});

// Whether some points lie beyond each end of a scale: ±Infinity, finite
// values beyond it, and for Log values not above 0.
struct ScaleBeyond {
    bool low = false;
    bool high = false;
    bool operator==(const ScaleBeyond&) const = default;
};
ScaleBeyond GRAPH_ScaleBeyond(const ViewPoints& points, const ColourScale& scale);

// The spread of a view whose points come in, computed again only when what
// it reads has changed: while the sample fills, on the view's last point, or
// for another kind. Cleared for each new view.
class SpreadCache {
public:
    const ValueSpread& Of(const ViewPoints& points, ScaleKind kind);
    void Clear() { key_.reset(); }

private:
    struct Key {
        std::size_t sample;
        bool complete;
        ScaleKind kind;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> key_;
    ValueSpread spread_; // of the values the key names
    ValueSpread shown_;  // with the points' extremes
};
