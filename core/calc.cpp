#include "calc.h"

#include "JsEval.h"
#include "formats.h"
#include "script.h"
#include "store.h"

#include <cmath>

using JsEvaluator::JsError;
using JsEvaluator::JsEval;
using JsEvaluator::PreparedSweep;

std::u16string CALC_ReportFailure(const JsError& error) {
    const std::u16string& description = error.Description();
    return u"\n" + (description.empty() ? std::u16string(u"Error") : description);
}

namespace {

// A failure that carries no description of its own.
std::u16string ReportUndescribedFailure() {
    return CALC_ReportFailure(JsError(u""));
}

std::u16string WidenAscii(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

} // namespace

SimpleOutcome CALC_Simple(JsEval& eval, const std::u16string& library,
                          const std::u16string& expression, int formatIndex) {
    try {
        const std::u16string result = eval.Eval(CALC_Script(library, expression));
        const ParsedResult parsed = CALC_ParseResult(result);
        if (!parsed.isNumber)
            return {false, result};
        return {false, WidenAscii(CALC_FormatValue(parsed.value, formatIndex))};
    } catch (const JsError& error) {
        return {true, CALC_ReportFailure(error)};
    } catch (const std::exception&) {
        return {true, ReportUndescribedFailure()};
    }
}

namespace {

// Evaluates the points of one sweep: through the prepared script where there
// is one, and through each point's full script otherwise.
class PointEvaluator {
public:
    PointEvaluator(JsEval& eval, const std::u16string& library, const std::u16string& expression,
                   SweepPath path)
        : eval_(eval), library_(library), expression_(expression) {
        if (path == SweepPath::Prepared && PositionsFinite())
            prepared_ = PrepareOrNothing();
        if (prepared_) {
            for (int k = 0; k < GRID_SIZE; ++k) {
                preludeX_[k] = CALC_PreludeValue(pos_xy[k].x);
                preludeY_[k] = CALC_PreludeValue(pos_xy[k].y);
            }
        }
    }

    std::u16string Evaluate(int i, int j) {
        if (prepared_) {
            try {
                return prepared_->Run(preludeX_[i], preludeY_[j]);
            } catch (const JsEvaluator::EvaluationStopped&) {
                throw; // the full script would make the user wait through the limit again
            } catch (const JsError&) {
                // The full script below gives the exact failure text.
            }
        }
        return eval_.Eval(CALC_Script(library_, expression_, pos_xy[i].x, pos_xy[j].y));
    }

private:
    // The prelude writes "nan" and "inf" as names, which a bound double
    // cannot imitate.
    static bool PositionsFinite() {
        for (const pos_pair& pos : pos_xy) {
            if (!std::isfinite(pos.x) || !std::isfinite(pos.y))
                return false;
        }
        return true;
    }

    std::unique_ptr<PreparedSweep> PrepareOrNothing() {
        try {
            return eval_.Prepare(library_, expression_);
        } catch (const JsError&) {
            return nullptr; // the full scripts report whatever went wrong
        }
    }

    JsEval& eval_;
    const std::u16string& library_;
    const std::u16string& expression_;
    std::unique_ptr<PreparedSweep> prepared_;
    // The doubles that the prelude's text denotes, for the prepared runs.
    double preludeX_[GRID_SIZE] = {};
    double preludeY_[GRID_SIZE] = {};
};

void StoreResult(ret_cell& cell, const std::u16string& result, int formatIndex) {
    const ParsedResult parsed = CALC_ParseResult(result);
    cell.val = parsed.value;
    if (parsed.isNumber)
        cell.err = 0;
    if (CALC_IsIntegerFormat(formatIndex))
        cell.val = std::round(cell.val);
    if (!std::isfinite(cell.val))
        cell.err = 1;
}

} // namespace

std::optional<std::u16string> CALC_Sweep(JsEval& eval, const std::u16string& library,
                                         const std::u16string& expression, int formatIndex,
                                         const std::function<void()>& step, SweepPath path) {
    try {
        PointEvaluator points(eval, library, expression, path);
        for (int i = 0; i < GRID_SIZE; ++i) {
            for (int j = 0; j < GRID_SIZE; ++j) {
                step();
                StoreResult(ret_2d[i][j], points.Evaluate(i, j), formatIndex);
            }
        }
    } catch (const JsError& error) {
        return CALC_ReportFailure(error);
    } catch (const std::exception&) {
        return ReportUndescribedFailure();
    }
    return std::nullopt;
}
