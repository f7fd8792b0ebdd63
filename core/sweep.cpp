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
    const ParsedResult parsed = CALC_ParseResult(result);
    cell.val = CALC_IsIntegerFormat(job.formatIndex) ? std::round(parsed.value) : parsed.value;
    cell.err = parsed.isNumber && std::isfinite(cell.val) ? 0 : 1;
    cell.plot = RESET_VALUE;
    CALC_Fold(cell, job.folding);
}

std::vector<std::size_t> PreludeLengths(const std::vector<double>& values) {
    std::vector<std::size_t> lengths(values.size());
    std::transform(values.begin(), values.end(), lengths.begin(), PreparedSweep::PreludeLength);
    return lengths;
}

} // namespace

std::unique_ptr<PreparedSweep> CALC_PrepareSweep(JsEval& eval, const std::u16string& library,
                                                 const std::u16string& expression, SweepPath path) {
    if (path == SweepPath::FullScript)
        return nullptr;
    return PreparedSweep::Make(eval, library, expression,
                               path == SweepPath::Prepared ? JsEvaluator::RunScope::Fresh
                                                           : JsEvaluator::RunScope::Global);
}

// Evaluates the points: through the prepared script where there is one, and
// through each point's full script otherwise.
class GridSweep::Points {
public:
    using Each = std::function<void(const JsEvaluator::RunValue&)>;

    Points(JsEval& eval, const SweepJob& job, const SweepGrid& grid)
        : eval_(eval), job_(job), grid_(grid) {
        if (AllFinite(grid.xs) && AllFinite(grid.ys))
            prepared_ = CALC_PrepareSweep(eval, job.library, job.expression, job.path);
        if (prepared_) {
            preludeX_ = PreludeValues(grid.xs);
            preludeY_ = PreludeValues(grid.ys);
            lengthX_ = PreludeLengths(preludeX_);
            lengthY_ = PreludeLengths(preludeY_);
        }
    }

    // How many points one call may take.
    std::size_t GroupLimit() const {
        return prepared_ && job_.path == SweepPath::Rows ? PreparedSweep::POINTS_PER_CALL : 1;
    }

    // Points can share a call where the prelude writes their positions as
    // texts of the same lengths.
    bool SameGroup(GridPoint a, GridPoint b) const {
        return !prepared_ || (lengthX_[X(a)] == lengthX_[X(b)] && lengthY_[Y(a)] == lengthY_[Y(b)]);
    }

    // Evaluates at most GroupLimit() points of one group, handing each value
    // over in order; throws at the first failure.
    void Evaluate(std::span<const GridPoint> points, const Each& each) {
        if (!prepared_) {
            for (const GridPoint p : points)
                each({false, 0,
                      eval_.Eval(CALC_Script(job_.library, job_.expression, grid_.xs[X(p)],
                                             grid_.ys[Y(p)]))});
            return;
        }
        if (points.size() == 1) {
            each(prepared_->RunToValue(preludeX_[X(points[0])], preludeY_[Y(points[0])]));
            return;
        }
        std::vector<double> xy;
        xy.reserve(2 * points.size());
        for (const GridPoint p : points) {
            xy.push_back(preludeX_[X(p)]);
            xy.push_back(preludeY_[Y(p)]);
        }
        prepared_->RunEach(xy, lengthX_[X(points[0])], lengthY_[Y(points[0])], each);
    }

private:
    static std::size_t X(GridPoint p) { return static_cast<std::size_t>(p.i); }
    static std::size_t Y(GridPoint p) { return static_cast<std::size_t>(p.j); }

    JsEval& eval_;
    const SweepJob& job_;
    const SweepGrid& grid_;
    std::unique_ptr<PreparedSweep> prepared_;
    // The doubles that the prelude's text denotes, for the prepared runs.
    std::vector<double> preludeX_;
    std::vector<double> preludeY_;
    // The lengths of their texts.
    std::vector<std::size_t> lengthX_;
    std::vector<std::size_t> lengthY_;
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
        std::vector<GridPoint> group;
        std::vector<std::size_t> cells;
        const auto evaluateGroup = [&] {
            if (progress)
                progress(++started);
            std::size_t next = 0;
            points_->Evaluate(group, [&](const JsEvaluator::RunValue& value) {
                StoreResult(grid_.cells[cells[next++]], value, job_);
                // The next point of the group starts now.
                if (next < group.size() && progress)
                    progress(++started);
            });
            group.clear();
            cells.clear();
        };
        const std::size_t limit = points_->GroupLimit();
        for (const GridPoint point : points) {
            const std::size_t index = grid_.Index(point.i, point.j);
            if (evaluated_[index])
                continue;
            evaluated_[index] = true;
            if (!group.empty() &&
                (group.size() == limit || !points_->SameGroup(group.front(), point)))
                evaluateGroup();
            group.push_back(point);
            cells.push_back(index);
        }
        if (!group.empty())
            evaluateGroup();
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
