/*
 * Runs one prepared program over points of a two-axis grid and turns the results into outcomes for
 * the caller's sink. The constructor prepares the program and the fills of both axes once;
 * Evaluate then checks the points, cuts them into batches and hands these to EvaluateBatch, which
 * passes successful results through Outcome. Outcomes arrive in the order of the points and may
 * stop short on a yield or a first failure. Batches reuse the fills_ buffer, so calls on one
 * object must not overlap.
 */
#include "point_evaluator.h"

#include "calc.h"
#include "formats.h"
#include "grid.h"
#include "numtext.h"
#include "result_text.h"
#include "script.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using JsEvaluator::EvaluationRefused;
using JsEvaluator::HoleFill;
using JsEvaluator::JsError;
using JsEvaluator::JsEval;
using JsEvaluator::RunOutcome;

namespace {

// How many points one call of the engine may take: enough to save the cost
// of a call, few enough to keep the progress and the yields moving.
constexpr std::size_t POINTS_PER_CALL = 256;

// The text JavaScript writes for a number that is not finite.
std::u16string NonFiniteText(double v) {
    // NaN goes first: it compares false with 0 and would come out as -Infinity.
    if (std::isnan(v))
        return u"NaN";
    return v > 0 ? u"Infinity" : u"-Infinity";
}

} // namespace

PreludeAxis CALC_PreludeAxis(std::span<const double> positions, bool shortest) {
    PreludeAxis axis;
    axis.values.reserve(positions.size());
    axis.texts.reserve(positions.size());
    for (const double v : positions) {
        const std::string text = shortest ? CALC_ShortestNumber(v) : CALC_PreludeNumber(v);
        // The same `shortest` must choose both value and text, since the two stand for one
        // position.
        axis.values.push_back(CALC_PreludeValue(v, shortest));
        axis.texts.push_back(JsEvaluator::WidenAscii(text));
    }
    return axis;
}

namespace {

std::vector<HoleFill> FillsOf(const PreludeAxis& axis) {
    std::vector<HoleFill> fills;
    fills.reserve(axis.values.size());
    for (std::size_t k = 0; k < axis.values.size(); ++k)
        fills.emplace_back(axis.values[k], axis.texts[k]);
    return fills;
}

} // namespace

// Members are initialised in the order the class declares them, so source_ must come before
// rounds_ and program_, and xs_ and ys_ before their fills. Only a sweep in an integer format
// rounds.
PointEvaluator::PointEvaluator(JsEval& eval, PointSource source, PreludeAxis xs, PreludeAxis ys)
    : source_(std::move(source)),
      rounds_(source_.rule == ValueRule::Sweep && CALC_IsIntegerFormat(source_.formatIndex)),
      xs_(std::move(xs)), ys_(std::move(ys)), xFills_(FillsOf(xs_)), yFills_(FillsOf(ys_)),
      program_(eval.Prepare(CALC_PointTemplate(source_.library, source_.expression))) {}

PointEvaluator::~PointEvaluator() = default;

// Compares the lengths of the texts, not the values: "0.1" and "0.5" match, "0.1" and "0.25" do
// not. The indexes are not checked here; Evaluate has done that.
bool PointEvaluator::SameLengths(ViewPoint a, ViewPoint b) const {
    return xs_.texts[a.column].size() == xs_.texts[b.column].size() &&
           ys_.texts[a.row].size() == ys_.texts[b.row].size();
}

PointOutcome PointEvaluator::Outcome(ViewPoint point, const JsEvaluator::RunValue& result) const {
    const ParsedResult parsed = CALC_ParseResult(result);
    // Rounding precedes both the test and the folding, with halves going away from zero: 2.5
    // becomes 3 and -2.5 becomes -3.
    const double value = rounds_ ? std::round(parsed.value) : parsed.value;
    // A view keeps an infinity as a value, while a sweep reports it as not a number.
    const bool number = source_.rule == ValueRule::View ? !std::isnan(value) : std::isfinite(value);
    if (!parsed.isNumber || !number)
        return {point, PointState::NotANumber, value, 0,
                result.isNumber ? NonFiniteText(result.number) : result.text};
    // Folding changes the plot and leaves the value: 0.5 plots at about 0.462, and an infinity in
    // a view at 1 or -1.
    return {point, PointState::Value, value, source_.folding ? MATH_FisherInv(value) : value, {}};
}

void PointEvaluator::Evaluate(std::span<const ViewPoint> points, FailurePolicy policy,
                              const std::atomic<bool>& yield, std::vector<PointOutcome>& outcomes) {
    Evaluate(points, policy, yield,
             [&outcomes](PointOutcome&& outcome) { outcomes.push_back(std::move(outcome)); });
}

void PointEvaluator::Evaluate(std::span<const ViewPoint> points, FailurePolicy policy,
                              const std::atomic<bool>& yield, const OutcomeSink& take,
                              const PointProgress& progress) {
    // The whole list is checked before anything runs, so a bad point throws with no outcome
    // delivered and the indexing further down needs no checks.
    for (const ViewPoint point : points) {
        if (point.column < 0 || static_cast<std::size_t>(point.column) >= xs_.values.size() ||
            point.row < 0 || static_cast<std::size_t>(point.row) >= ys_.values.size())
            throw std::out_of_range("a point off the axes");
    }
    // Carries on from batch to batch, so progress counts the points of the whole call, from 1.
    int started = 0;
    std::size_t at = 0;
    while (at < points.size()) {
        // Looked at between batches; points not reached get no outcome, and those already
        // delivered stand.
        if (yield.load(std::memory_order_relaxed))
            return;
        // Points whose texts have the same lengths share one call of the engine.
        std::size_t end = at + 1;
        // A batch ends at the first point of other lengths or at 256 points: 600 alike make
        // batches of 256, 256 and 88.
        while (end < points.size() && end - at < POINTS_PER_CALL &&
               SameLengths(points[at], points[end]))
            ++end;
        if (!EvaluateBatch(points.subspan(at, end - at), policy, yield, take, progress, started))
            return;
        at = end;
    }
}

bool PointEvaluator::EvaluateBatch(std::span<const ViewPoint> points, FailurePolicy policy,
                                   const std::atomic<bool>& yield, const OutcomeSink& take,
                                   const PointProgress& progress, int& started) {
    while (!points.empty()) {
        // The fill given to resize is a placeholder that the loop overwrites. Point k takes entry
        // 2k for x and 2k + 1 for y.
        fills_.resize(2 * points.size(), xFills_.front());
        for (std::size_t k = 0; k < points.size(); ++k) {
            fills_[2 * k] = xFills_[points[k].column];
            fills_[2 * k + 1] = yFills_[points[k].row];
        }
        const bool stopAtFailure = policy == FailurePolicy::StopAtFirst;
        // Counts the outcomes received, so that after a throw points[next] is the point to report
        // as failed.
        std::size_t next = 0;
        bool failed = false;
        if (progress)
            progress(++started);
        std::u16string failure;
        try {
            program_->RunEach(fills_, stopAtFailure, [&](const RunOutcome& outcome) {
                const ViewPoint at = points[next++];
                failed = outcome.failed;
                take(failed ? PointOutcome{at, PointState::Failed, 0, 0,
                                           CALC_FailureDescription(outcome.failure)}
                            : Outcome(at, outcome.value));
                // The next point starts now.
                if (next < points.size() && !(failed && stopAtFailure) && progress)
                    progress(++started);
            });
            // `failed` describes the last outcome, which under StopAtFirst is the failure that
            // ended the run.
            return !(failed && stopAtFailure);
        } catch (const EvaluationRefused& refused) {
            // Nothing of it ran: when yielding, it waits for the next batch.
            if (yield.load(std::memory_order_relaxed))
                return false;
            failure = refused.Description();
        } catch (const JsError& error) {
            // Stopped mid-way: running it again would repeat what it did.
            failure = error.Description();
        } catch (const std::exception&) {
            // What the engine cannot describe (it ran out of memory) fails
            // the point all the same, as a failure without a description.
        }
        take({points[next], PointState::Failed, 0, 0, CALC_FailureDescription(failure)});
        if (stopAtFailure)
            return false;
        // Earlier points have their outcomes and this one has failed, so a new call takes the
        // rest: a throw at index 4 of 10 resumes at 5.
        points = points.subspan(next + 1);
    }
    return true;
}
