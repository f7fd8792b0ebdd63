#include "sweep.h"

#include "JsEval.h"
#include "calc.h"
#include "formats.h"
#include "grid.h"
#include "prepared.h"
#include "result_text.h"
#include "script.h"
#include "store.h"

#include <bit>
#include <cmath>
#include <cstdint>

using JsEvaluator::JsError;
using JsEvaluator::JsEval;

namespace {

// The double of a reset cell: every byte 0x01.
const double RESET_VALUE = std::bit_cast<double>(std::uint64_t{0x0101010101010101});

// The prelude writes "nan" and "inf" as names, which a bound double cannot
// imitate.
bool PositionsFinite() {
    for (const pos_pair& pos : pos_xy) {
        if (!std::isfinite(pos.x) || !std::isfinite(pos.y))
            return false;
    }
    return true;
}

// Evaluates each point once: through the prepared script where there is one,
// and through the point's full script otherwise.
class PointEvaluator {
public:
    PointEvaluator(JsEval& eval, const SweepJob& job) : eval_(eval), job_(job) {
        if (PositionsFinite())
            prepared_ = CALC_PrepareSweep(eval, job.library, job.expression, job.path);
        if (prepared_) {
            for (int k = 0; k < GRID_SIZE; ++k) {
                preludeX_[k] = CALC_PreludeValue(pos_xy[k].x);
                preludeY_[k] = CALC_PreludeValue(pos_xy[k].y);
            }
        }
    }

    JsEvaluator::RunValue Evaluate(int i, int j) {
        if (prepared_)
            return prepared_->RunToValue(preludeX_[i], preludeY_[j]);
        return {false, 0,
                eval_.Eval(CALC_Script(job_.library, job_.expression, pos_xy[i].x, pos_xy[j].y))};
    }

private:
    JsEval& eval_;
    const SweepJob& job_;
    std::unique_ptr<PreparedSweep> prepared_;
    // The doubles that the prelude's text denotes, for the prepared runs.
    double preludeX_[GRID_SIZE] = {};
    double preludeY_[GRID_SIZE] = {};
};

void StoreResult(ret_cell& cell, const JsEvaluator::RunValue& result, int formatIndex) {
    // A number reads as its text would: JavaScript writes the shortest text
    // that reads back as the number, and -0 as 0.
    const ParsedResult parsed = result.isNumber
                                    ? ParsedResult{true, result.number == 0 ? 0.0 : result.number}
                                    : CALC_ParseResult(result.text);
    cell.val = CALC_IsIntegerFormat(formatIndex) ? std::round(parsed.value) : parsed.value;
    cell.err = parsed.isNumber && std::isfinite(cell.val) ? 0 : 1;
    cell.plot = RESET_VALUE; // the folding pass draws valid cells
}

std::optional<std::u16string> EvaluatePoints(JsEval& eval, const SweepJob& job,
                                             const SweepProgress& progress) {
    try {
        PointEvaluator points(eval, job);
        int started = 0;
        for (int i = 0; i < GRID_SIZE; ++i) {
            for (int j = 0; j < GRID_SIZE; ++j) {
                if (progress)
                    progress(++started);
                StoreResult(ret_2d[i][j], points.Evaluate(i, j), job.formatIndex);
            }
        }
    } catch (const JsError& error) {
        return CALC_ReportFailure(error);
    } catch (const std::exception&) {
        return CALC_ReportUndescribedFailure();
    }
    return std::nullopt;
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

std::optional<std::u16string> CALC_RunSweep(JsEval& eval, const SweepJob& job,
                                            const SweepProgress& progress) {
    CALC_SetGrid(job.x0, job.x1, job.y0, job.y1);
    CALC_Reset(ret_2d);
    std::optional<std::u16string> failure = EvaluatePoints(eval, job, progress);
    CALC_Fold(job.folding);
    return failure;
}
