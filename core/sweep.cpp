#include "sweep.h"

#include "JsEval.h"
#include "calc.h"
#include "formats.h"
#include "grid.h"
#include "prepared.h"
#include "result_text.h"
#include "script.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

using JsEvaluator::JsError;
using JsEvaluator::JsEval;

namespace {

// The double of a reset cell: every byte 0x01.
const double RESET_VALUE = std::bit_cast<double>(std::uint64_t{0x0101010101010101});

// The prelude writes "nan" and "inf" as names, which a bound double cannot
// imitate.
bool AllFinite(const std::vector<double>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](double v) { return std::isfinite(v); });
}

std::vector<double> PreludeValues(const std::vector<double>& samples) {
    std::vector<double> values(samples.size());
    std::transform(samples.begin(), samples.end(), values.begin(), CALC_PreludeValue);
    return values;
}

void StoreResult(ret_cell& cell, const JsEvaluator::RunValue& result, const SweepJob& job) {
    // A number reads as its text would: JavaScript writes the shortest text
    // that reads back as the number, and -0 as 0.
    const ParsedResult parsed = result.isNumber
                                    ? ParsedResult{true, result.number == 0 ? 0.0 : result.number}
                                    : CALC_ParseResult(result.text);
    cell.val = CALC_IsIntegerFormat(job.formatIndex) ? std::round(parsed.value) : parsed.value;
    cell.err = parsed.isNumber && std::isfinite(cell.val) ? 0 : 1;
    cell.plot = RESET_VALUE;
    CALC_Fold(cell, job.folding);
}

} // namespace

std::unique_ptr<PreparedSweep> CALC_PrepareSweep(JsEval& eval, const std::u16string& library,
                                                 const std::u16string& expression, SweepPath path) {
    if (path == SweepPath::FullScript)
        return nullptr;
    return PreparedSweep::Make(eval, library, expression,
                               path == SweepPath::Shared ? JsEvaluator::RunScope::Global
                                                         : JsEvaluator::RunScope::Fresh);
}

// Evaluates each point: through the prepared script where there is one, and
// through the point's full script otherwise.
class GridSweep::Points {
public:
    Points(JsEval& eval, const SweepJob& job, const SweepGrid& grid)
        : eval_(eval), job_(job), grid_(grid) {
        if (AllFinite(grid.xs) && AllFinite(grid.ys))
            prepared_ = CALC_PrepareSweep(eval, job.library, job.expression, job.path);
        if (prepared_) {
            preludeX_ = PreludeValues(grid.xs);
            preludeY_ = PreludeValues(grid.ys);
        }
    }

    JsEvaluator::RunValue Evaluate(GridPoint point) {
        const auto i = static_cast<std::size_t>(point.i);
        const auto j = static_cast<std::size_t>(point.j);
        if (prepared_)
            return prepared_->RunToValue(preludeX_[i], preludeY_[j]);
        return {false, 0,
                eval_.Eval(CALC_Script(job_.library, job_.expression, grid_.xs[i], grid_.ys[j]))};
    }

private:
    JsEval& eval_;
    const SweepJob& job_;
    const SweepGrid& grid_;
    std::unique_ptr<PreparedSweep> prepared_;
    // The doubles that the prelude's text denotes, for the prepared runs.
    std::vector<double> preludeX_;
    std::vector<double> preludeY_;
};

GridSweep::GridSweep(JsEval& eval, SweepJob job)
    : eval_(eval), job_(std::move(job)),
      grid_(CALC_MakeGrid(job_.width, job_.height, job_.x0, job_.x1, job_.y0, job_.y1)),
      evaluated_(grid_.cells.size()) {}

GridSweep::~GridSweep() = default;

std::optional<std::u16string> GridSweep::Evaluate(std::span<const GridPoint> points,
                                                  const SweepProgress& progress) {
    for (const GridPoint point : points) {
        if (point.i < 0 || point.i >= grid_.width || point.j < 0 || point.j >= grid_.height)
            throw std::out_of_range("a point off the sweep's grid");
    }
    if (failure_)
        return failure_;
    try {
        if (!points_)
            points_ = std::make_unique<Points>(eval_, job_, grid_);
        int started = 0;
        for (const GridPoint point : points) {
            const std::size_t index = grid_.Index(point.i, point.j);
            if (evaluated_[index])
                continue;
            evaluated_[index] = true;
            if (progress)
                progress(++started);
            StoreResult(grid_.cells[index], points_->Evaluate(point), job_);
        }
    } catch (const JsError& error) {
        failure_ = CALC_ReportFailure(error);
    } catch (const std::exception&) {
        failure_ = CALC_ReportUndescribedFailure();
    }
    return failure_;
}

std::optional<std::u16string> GridSweep::EvaluateAll(const SweepProgress& progress) {
    std::vector<GridPoint> points;
    points.reserve(grid_.cells.size());
    for (int i = 0; i < grid_.width; ++i) {
        for (int j = 0; j < grid_.height; ++j)
            points.push_back({i, j});
    }
    return Evaluate(points, progress);
}

SweepResult CALC_RunSweep(JsEval& eval, const SweepJob& job, const SweepProgress& progress) {
    GridSweep sweep(eval, job);
    std::optional<std::u16string> failure = sweep.EvaluateAll(progress);
    return {sweep.TakeGrid(), std::move(failure)};
}
