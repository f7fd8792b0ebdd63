#include "view.h"

#include "JsEval.h"
#include "calc.h"
#include "formats.h"
#include "grid.h"
#include "numtext.h"
#include "prepared.h"
#include "result_text.h"
#include "script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

using JsEvaluator::EvaluationRefused;
using JsEvaluator::EvaluationStopped;
using JsEvaluator::JsError;
using JsEvaluator::JsEval;

namespace {

// Points closer than this cannot be told apart by the prelude's ten decimals.
constexpr double FINEST_PRELUDE_SPACING = 1e-10;
// The engine writes numbers from 1e21 on, and below 1e-6, with an exponent.
constexpr int LARGEST_PLAIN_EXPONENT = 21;
constexpr int SMALLEST_PLAIN_EXPONENT = -6;

// The text JavaScript writes for a number that is not finite.
std::u16string NonFiniteText(double v) {
    if (std::isnan(v))
        return u"NaN";
    return v > 0 ? u"Infinity" : u"-Infinity";
}

bool FinerThanPrelude(int count, double from, double to) {
    return count > 1 && std::fabs(to - from) / (count - 1) < FINEST_PRELUDE_SPACING;
}

bool ShortestX(const ViewJob& job) {
    return FinerThanPrelude(job.width, job.ranges.x.from, job.ranges.x.to);
}

bool ShortestY(const ViewJob& job) {
    return FinerThanPrelude(job.height, job.ranges.y.from, job.ranges.y.to);
}

// The shortest text reads back as v itself.
double PreludeOf(double v, bool shortest) {
    return shortest ? v : CALC_PreludeValue(v);
}

} // namespace

double CALC_ViewX(const ViewJob& job, int column) {
    return CALC_ViewX(job.ranges, job.width, column);
}

double CALC_ViewY(const ViewJob& job, int row) {
    return CALC_ViewY(job.ranges, job.height, row);
}

double CALC_ViewPreludeX(const ViewJob& job, int column) {
    return PreludeOf(CALC_ViewX(job, column), ShortestX(job));
}

double CALC_ViewPreludeY(const ViewJob& job, int row) {
    return PreludeOf(CALC_ViewY(job, row), ShortestY(job));
}

// The digits and exponent of the shortest round trip, laid out as the
// engine's Number.prototype.toString lays them out.
std::string CALC_ShortestNumber(double v) {
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific);
    const std::string scientific(buffer, written.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1);
    if (e > 1)
        digits += scientific.substr(2, e - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the value is 0.<digits> times 10^n
    std::string text = std::signbit(v) ? "-" : "";
    if (k <= n && n <= LARGEST_PLAIN_EXPONENT) {
        text += digits + std::string(n - k, '0');
    } else if (0 < n && n <= LARGEST_PLAIN_EXPONENT) {
        text += digits.substr(0, n) + "." + digits.substr(n);
    } else if (SMALLEST_PLAIN_EXPONENT < n && n <= 0) {
        text += "0." + std::string(-n, '0') + digits;
    } else {
        text += digits.substr(0, 1);
        if (k > 1)
            text += "." + digits.substr(1);
        text += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return text;
}

ViewEvaluator::ViewEvaluator(JsEval& eval, const ViewJob& job)
    : eval_(eval), job_(job), xs_(MakeAxis(job.width, ShortestX(job), CALC_ViewX, job)),
      ys_(MakeAxis(job.height, ShortestY(job), CALC_ViewY, job)) {
    // The prelude writes "nan" and "inf" as names, which a bound double cannot imitate.
    const bool finite = std::isfinite(job.ranges.x.from) && std::isfinite(job.ranges.x.to) &&
                        std::isfinite(job.ranges.y.from) && std::isfinite(job.ranges.y.to);
    if (finite)
        prepared_ = CALC_PrepareSweep(eval, job.library, job.expression, job.path);
}

ViewEvaluator::~ViewEvaluator() = default;

ViewEvaluator::Axis ViewEvaluator::MakeAxis(int count, bool shortest,
                                            double (*at)(const ViewJob&, int), const ViewJob& job) {
    Axis axis;
    axis.values.reserve(count);
    axis.texts.reserve(count);
    for (int k = 0; k < count; ++k) {
        const double v = at(job, k);
        const std::string text = shortest ? CALC_ShortestNumber(v) : CALC_PreludeNumber(v);
        axis.values.push_back(PreludeOf(v, shortest));
        axis.texts.push_back(CALC_WidenAscii(text));
    }
    return axis;
}

bool ViewEvaluator::Prepared(ViewPoint point) const {
    return prepared_ && xs_.texts[point.column].size() >= PreparedSweep::SHORTEST_TEXT &&
           ys_.texts[point.row].size() >= PreparedSweep::SHORTEST_TEXT;
}

bool ViewEvaluator::SameGroup(ViewPoint a, ViewPoint b) const {
    return job_.path == SweepPath::Rows && Prepared(a) && Prepared(b) &&
           xs_.texts[a.column].size() == xs_.texts[b.column].size() &&
           ys_.texts[a.row].size() == ys_.texts[b.row].size();
}

void ViewEvaluator::EvaluateGroup(std::span<const ViewPoint> points,
                                  std::vector<PointOutcome>& outcomes) {
    const ViewPoint first = points.front();
    if (!Prepared(first)) {
        const std::u16string script = CALC_PointScript(
            job_.library, job_.expression, xs_.texts[first.column], ys_.texts[first.row]);
        outcomes.push_back(Outcome(first, {false, 0, eval_.Eval(script)}));
        return;
    }
    std::vector<double> xy;
    xy.reserve(2 * points.size());
    for (const ViewPoint point : points) {
        xy.push_back(xs_.values[point.column]);
        xy.push_back(ys_.values[point.row]);
    }
    std::size_t next = 0;
    prepared_->RunEach(xy, xs_.texts[first.column].size(), ys_.texts[first.row].size(),
                       [&](const JsEvaluator::RunValue& value) {
                           outcomes.push_back(Outcome(points[next++], value));
                       });
}

PointOutcome ViewEvaluator::Outcome(ViewPoint point, const JsEvaluator::RunValue& result) const {
    const ParsedResult parsed = CALC_ParseResult(result);
    const double value =
        CALC_IsIntegerFormat(job_.formatIndex) ? std::round(parsed.value) : parsed.value;
    if (!parsed.isNumber || !std::isfinite(value))
        return {point, PointState::NotANumber, 0, 0,
                result.isNumber ? NonFiniteText(result.number) : result.text};
    return {point, PointState::Value, value, job_.folding ? MATH_FisherInv(value) : value, {}};
}

void ViewEvaluator::Evaluate(std::span<const ViewPoint> points, const std::atomic<bool>& yield,
                             std::vector<PointOutcome>& outcomes) {
    std::size_t at = 0;
    while (at < points.size()) {
        if (yield.load(std::memory_order_relaxed))
            return;
        std::size_t end = at + 1;
        while (end < points.size() && end - at < PreparedSweep::POINTS_PER_CALL &&
               SameGroup(points[at], points[end]))
            ++end;
        const std::size_t before = outcomes.size();
        std::u16string failure;
        try {
            EvaluateGroup(points.subspan(at, end - at), outcomes);
            at = end;
            continue;
        } catch (const EvaluationRefused& refused) {
            // Nothing of it ran: when yielding, it waits for the next batch.
            if (yield.load(std::memory_order_relaxed))
                return;
            failure = CALC_FailureDescription(refused.Description());
        } catch (const EvaluationStopped& stopped) {
            // Also when a yield stopped it: running it again would repeat
            // what it did before the stop.
            failure = CALC_FailureDescription(stopped.Description());
        } catch (const JsError& error) {
            failure = CALC_FailureDescription(error.Description());
        } catch (const std::exception&) {
            failure = CALC_FailureDescription({});
        }
        // The points before the failing one have their outcomes.
        at += outcomes.size() - before;
        outcomes.push_back({points[at], PointState::Failed, 0, 0, std::move(failure)});
        ++at;
    }
}
