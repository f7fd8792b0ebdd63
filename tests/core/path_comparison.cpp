/*
 * Runs the same scripts through several paths of the engine and reports the first way in which one
 * departs from plain full scripts. A path fills a Record with its outcomes up to the first
 * failure, then with a listing of the global object read on the same evaluator. PathsDifference
 * makes two reference records first, then one record per path, and compares them in turn with
 * RecordDifference. A stopped run marks its record, and one marked record voids the whole
 * comparison, because where a time limit falls differs from run to run.
 */
#include "path_comparison.h"

#include "outcome.h"
#include "point_evaluator.h"
#include "script.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

using JsEvaluator::EvaluationStopped;
using JsEvaluator::HoleFill;
using JsEvaluator::JsEval;
using JsEvaluator::Limits;
using JsEvaluator::ProgramForm;
using JsEvaluator::RunOutcome;
using JsEvaluator::ScriptTemplate;

namespace {

// The global object's own properties in order of name, one per line, with
// the type and text of each value. Written without loops, which would send
// it through the very form under test.
constexpr char16_t GLOBALS_PROBE[] =
    u"Object.getOwnPropertyNames(globalThis).sort().map(function (name) {"
    u" try { var d = Object.getOwnPropertyDescriptor(globalThis, name);"
    u" return name + ('value' in d ? ' = ' + typeof d.value + ' ' + String(d.value)"
    u" : ' accessor'); }"
    u" catch (e) { return name + ' unreadable'; } }).join('\\n')";

// What one way of running gave.
struct Record {
    std::vector<Outcome> outcomes; // up to the first failure
    Outcome globals;
    bool stopped = false;
};

// The globals a way left, read by the evaluator of the way.
Outcome Globals(JsEval& eval, Record& record) {
    // The inner catch only notes the stop; rethrowing leaves OutcomeOf to treat it as it would
    // without the catch.
    return OutcomeOf([&] {
        try {
            return eval.Eval(GLOBALS_PROBE);
        } catch (const EvaluationStopped&) {
            record.stopped = true;
            throw;
        }
    });
}

// One run of the way: the evaluator of the way, and the run's index.
using Step = std::function<std::u16string(JsEval&, std::size_t)>;

Record RecordRuns(const Limits& limits, std::size_t count, const Step& step) {
    // One evaluator serves all runs, so globals left by one run are there for the next.
    JsEval eval;
    eval.SetLimits(limits);
    Record record;
    for (std::size_t i = 0; i < count; ++i) {
        record.outcomes.push_back(OutcomeOf([&] {
            try {
                return step(eval, i);
            } catch (const EvaluationStopped&) {
                record.stopped = true;
                throw;
            }
        }));
        // Later points get no outcome, which matches the program paths that stop at their first
        // failure.
        if (record.outcomes.back().failed)
            break;
    }
    record.globals = Globals(eval, record);
    return record;
}

// The points as a sweep runs them: one program of the point's template, no
// faster than `form`, over the holes the preludes fill, up to the first
// failure; many points share a call where the program runs in rows.
Record RecordProgram(const std::u16string& library, const std::u16string& expression,
                     std::span<const Point> points, ProgramForm form, const Limits& limits) {
    JsEval eval;
    eval.SetLimits(limits);
    // The cap has to be in place before Prepare makes the program.
    eval.SetFastestFormForTesting(form);
    Record record;
    try {
        const auto program = eval.Prepare(CALC_PointTemplate(library, expression));
        record.outcomes = OutcomesAtPoints(*program, points, true);
    } catch (const EvaluationStopped& stopped) {
        // The stop came before any outcomes were assigned, so the record holds just this one
        // failure, and the flag keeps it from being compared.
        record.stopped = true;
        record.outcomes.push_back(Failure(stopped.Description()));
    }
    record.globals = Globals(eval, record);
    return record;
}

// The points as a view runs them on two evaluators: where the engine proves
// that each point stands alone, dealt out in turn to the first and to a
// second given the globals it carries, each share in one RunEach; on the
// first alone otherwise. Up to the first failure, with the first's globals.
Record RecordTwoEvaluators(const std::u16string& library, const std::u16string& expression,
                           std::span<const Point> points, const Limits& limits) {
    JsEval first;
    JsEval second;
    first.SetLimits(limits);
    second.SetLimits(limits);
    Record record;
    try {
        const ScriptTemplate script = CALC_PointTemplate(library, expression);
        const auto program = first.Prepare(script);
        const auto carried = program->StandAlone();
        // Without the proof, or when the second evaluator cannot take the globals over, the first
        // runs all points in order.
        if (!carried || !second.SetGlobals(*carried)) {
            record.outcomes = OutcomesAtPoints(*program, points, true);
        } else {
            std::vector<Point> shares[2];
            for (std::size_t i = 0; i < points.size(); ++i)
                shares[i % 2].push_back(points[i]);
            // Both shares run on past failures, as the first failure in point order is known only
            // when they are merged below.
            const std::vector<Outcome> outcomes[2] = {
                OutcomesAtPoints(*program, shares[0], false),
                OutcomesAtPoints(*second.Prepare(script), shares[1], false)};
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Even points come from share 0 and odd ones from share 1: point 3 is outcome 1 of
                // share 1.
                record.outcomes.push_back(outcomes[i % 2].at(i / 2));
                if (record.outcomes.back().failed)
                    break;
            }
        }
    } catch (const EvaluationStopped& stopped) {
        record.stopped = true;
        record.outcomes.push_back(Failure(stopped.Description()));
    }
    record.globals = Globals(first, record);
    return record;
}

std::vector<std::string> Lines(const std::u16string& text) {
    std::vector<std::string> lines;
    std::istringstream in(Utf8(text));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of `of` that `other` lacks.
std::string LinesMissingFrom(const std::u16string& of, const std::u16string& other) {
    const std::vector<std::string> otherLines = Lines(other);
    const std::set<std::string> known(otherLines.begin(), otherLines.end());
    std::string missing;
    for (const std::string& line : Lines(of)) {
        // Lines are matched by content, not by position, so one added global shows alone instead
        // of shifting the lines after it.
        if (!known.contains(line))
            missing += "    " + line + "\n";
    }
    return missing;
}

std::string Shown(const Outcome& outcome) {
    return (outcome.failed ? "failure " : "result ") + EscapedText(outcome.text);
}

// Checks the outcomes, then their count, then the globals, and describes just the first mismatch,
// since a wrong result can be the cause of the later ones.
std::optional<std::string> RecordDifference(const Record& actual, const Record& expected,
                                            const std::string& way,
                                            const std::function<std::string(std::size_t)>& run) {
    std::ostringstream out;
    const std::size_t common = std::min(actual.outcomes.size(), expected.outcomes.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual.outcomes[i] != expected.outcomes[i]) {
            out << way << " differs at " << run(i) << ":\n  " << way << ": "
                << Shown(actual.outcomes[i]) << "\n  full scripts: " << Shown(expected.outcomes[i])
                << "\n";
            return out.str();
        }
    }
    // The common part agrees, so one side merely ended early: 2 outcomes against 4, say.
    if (actual.outcomes.size() != expected.outcomes.size()) {
        out << way << " ran " << actual.outcomes.size() << " times, the full scripts "
            << expected.outcomes.size() << "\n";
        return out.str();
    }
    if (actual.globals != expected.globals) {
        out << "globals after " << way << " differ:\n  only after " << way << ":\n"
            << LinesMissingFrom(actual.globals.text, expected.globals.text)
            << "  only after the full scripts:\n"
            << LinesMissingFrom(expected.globals.text, actual.globals.text);
        return out.str();
    }
    return std::nullopt;
}

std::string PointText(const Point& p) {
    // Seventeen digits restore a double exactly. Each number takes at most 24 characters, so with
    // 6 for the labels and the ending zero the text needs 55 of the 80.
    char text[80];
    std::snprintf(text, sizeof text, "x=%.17g, y=%.17g", p.x, p.y);
    return text;
}

std::string PointList(std::span<const Point> points) {
    std::string list;
    for (const Point& p : points)
        list += (list.empty() ? "" : "; ") + PointText(p);
    return list;
}

} // namespace

std::vector<Outcome> OutcomesAtPoints(JsEvaluator::Program& program, std::span<const Point> points,
                                      bool stopAtFailure) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (const Point& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const PreludeAxis xAxis = CALC_PreludeAxis(xs);
    const PreludeAxis yAxis = CALC_PreludeAxis(ys);
    std::vector<HoleFill> fills;
    // Fills lie flat, two per point and x before y: point i owns fills 2i and 2i + 1. Another
    // order would give the holes the wrong coordinate.
    for (std::size_t i = 0; i < points.size(); ++i) {
        fills.push_back({xAxis.values[i], xAxis.texts[i]});
        fills.push_back({yAxis.values[i], yAxis.texts[i]});
    }
    std::vector<Outcome> outcomes;
    // With stopAtFailure the list can be shorter than the points, so callers must not take its
    // length for their number.
    program.RunEach(fills, stopAtFailure, [&](const RunOutcome& outcome) {
        outcomes.push_back(outcome.failed ? Failure(outcome.failure)
                                          : Result(RunValueText(outcome.value)));
    });
    return outcomes;
}

// Finds the words anywhere, even inside a longer name or a comment: bgcolor contains gc. Such a
// match only leaves a program out of the comparison.
bool Repeatable(const std::u16string& text) {
    constexpr std::u16string_view unrepeatable[] = {u"random", u"Date", u"WeakRef",
                                                    u"FinalizationRegistry", u"gc"};
    return std::none_of(std::begin(unrepeatable), std::end(unrepeatable),
                        [&](auto word) { return text.find(word) != std::u16string::npos; });
}

std::string EscapedText(const std::u16string& text) {
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
            out += escape;
        }
    }
    return out + "\"";
}

std::optional<std::string> PathsDifference(const std::u16string& library,
                                           const std::u16string& expression,
                                           std::span<const Point> points, const Limits& limits) {
    // One path to be judged. expected refers to full or simpleFull below, which must outlive the
    // table, and run names a run for the message from its index.
    struct Way {
        std::string name;
        Record actual;
        const Record& expected;
        std::function<std::string(std::size_t)> run;
    };
    const auto pointName = [&](std::size_t i) { return "the point " + PointText(points[i]); };
    const auto simpleRun = [](std::size_t) { return std::string("its one run"); };
    const Record full = RecordRuns(limits, points.size(), [&](JsEval& eval, std::size_t i) {
        return eval.EvalAsWritten(CALC_Script(library, expression, points[i].x, points[i].y));
    });
    // This script is built without a point, so it runs once and needs a reference of its own.
    const std::u16string simpleScript = CALC_Script(library, expression);
    const Record simpleFull = RecordRuns(
        limits, 1, [&](JsEval& eval, std::size_t) { return eval.EvalAsWritten(simpleScript); });
    const auto program = [&](ProgramForm form) {
        return RecordProgram(library, expression, points, form, limits);
    };
    // Nothing to hold the ways to, so they are not run: a script that loops
    // costs one limit, not one per way.
    if (full.stopped || simpleFull.stopped)
        return std::nullopt;
    const Way ways[] = {
        {"the rows path", program(ProgramForm::Rows), full, pointName},
        {"the shared path", program(ProgramForm::Shared), full, pointName},
        {"the prepared path", program(ProgramForm::Prepared), full, pointName},
        {"the full-script path", program(ProgramForm::FullScript), full, pointName},
        {"two evaluators in turn", RecordTwoEvaluators(library, expression, points, limits), full,
         pointName},
        {"Simple Mode",
         RecordRuns(limits, 1, [&](JsEval& eval, std::size_t) { return eval.Eval(simpleScript); }),
         simpleFull, simpleRun},
        // The fastest form of the text, whether or not it has a loop.
        {"Simple Mode's fastest form",
         RecordRuns(limits, 1,
                    [&](JsEval& eval, std::size_t) {
                        // A template of one text has no holes, so Run gets no fills.
                        return RunValueText(eval.Prepare({{simpleScript}})->Run({}));
                    }),
         simpleFull, simpleRun},
    };
    // A way can be slower than its reference and be stopped where that was not. This must not
    // count as a difference, so all ways are checked for stops before any is compared.
    for (const Way& way : ways) {
        if (way.actual.stopped)
            return std::nullopt;
    }
    for (const Way& way : ways) {
        // The first differing way ends the search, and its message carries the inputs needed to
        // repeat it.
        if (auto difference = RecordDifference(way.actual, way.expected, way.name, way.run))
            return "library:    " + EscapedText(library) +
                   "\nexpression: " + EscapedText(expression) +
                   "\npoints:     " + PointList(points) + "\n" + *difference;
    }
    // A stopped run returns the same empty value, so it does not tell the caller that the ways
    // were compared.
    return std::nullopt;
}
