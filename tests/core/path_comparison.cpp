#include "path_comparison.h"

#include "outcome.h"
#include "prepared.h"
#include "script.h"
#include "sweep.h"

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
using JsEvaluator::JsEval;
using JsEvaluator::Limits;
using JsEvaluator::RunScope;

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

// One run of the way: the evaluator of the way, and the run's index.
using Step = std::function<std::u16string(JsEval&, std::size_t)>;

Record RecordRuns(const Limits& limits, std::size_t count, const Step& step) {
    JsEval eval;
    eval.SetLimits(limits);
    Record record;
    const auto watched = [&](auto run) {
        return OutcomeOf([&] {
            try {
                return run();
            } catch (const EvaluationStopped&) {
                record.stopped = true;
                throw;
            }
        });
    };
    for (std::size_t i = 0; i < count; ++i) {
        record.outcomes.push_back(watched([&] { return step(eval, i); }));
        if (record.outcomes.back().failed)
            break;
    }
    record.globals = watched([&] { return eval.Eval(GLOBALS_PROBE); });
    return record;
}

// The full script in an environment of its own, never read for another form.
std::u16string RunAsWritten(JsEval& eval, const std::u16string& script) {
    return eval.EvalAsWritten(script);
}

Record RecordSweepPath(const std::u16string& library, const std::u16string& expression,
                       std::span<const Point> points, SweepPath path, const Limits& limits) {
    std::unique_ptr<PreparedSweep> prepared;
    return RecordRuns(limits, points.size(), [&](JsEval& eval, std::size_t i) {
        // Prepared when the first point starts, as in a sweep.
        if (i == 0)
            prepared = CALC_PrepareSweep(eval, library, expression, path);
        const Point& p = points[i];
        if (prepared)
            return prepared->Run(CALC_PreludeValue(p.x), CALC_PreludeValue(p.y));
        return eval.Eval(CALC_Script(library, expression, p.x, p.y));
    });
}

// The rows path: each point that starts a group runs the group's points in
// one call, as a sweep groups them, and the later points of the group give
// what that call handed over.
Record RecordRowsPath(const std::u16string& library, const std::u16string& expression,
                      std::span<const Point> points, const Limits& limits) {
    std::unique_ptr<PreparedSweep> prepared;
    std::vector<std::u16string> texts(points.size());
    std::size_t ran = 0; // points run so far
    std::size_t failedAt = points.size();
    std::exception_ptr failure;
    return RecordRuns(limits, points.size(), [&](JsEval& eval, std::size_t i) {
        if (i == 0)
            prepared = CALC_PrepareSweep(eval, library, expression, SweepPath::Rows);
        if (!prepared)
            return eval.Eval(CALC_Script(library, expression, points[i].x, points[i].y));
        if (i == ran) {
            std::size_t next = i;
            try {
                RunSameLengths(*prepared, points, i, ran, [&](const JsEvaluator::RunValue& value) {
                    texts[next++] = RunValueText(value);
                });
            } catch (...) {
                failure = std::current_exception();
                failedAt = next;
            }
        }
        if (i == failedAt)
            std::rethrow_exception(failure);
        return texts[i];
    });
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
        if (!known.contains(line))
            missing += "    " + line + "\n";
    }
    return missing;
}

std::string Shown(const Outcome& outcome) {
    return (outcome.failed ? "failure " : "result ") + EscapedText(outcome.text);
}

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

void RunSameLengths(PreparedSweep& sweep, std::span<const Point> points, std::size_t first,
                    std::size_t& end,
                    const std::function<void(const JsEvaluator::RunValue&)>& each) {
    const auto lengths = [&](std::size_t i) {
        return std::pair{PreparedSweep::PreludeLength(CALC_PreludeValue(points[i].x)),
                         PreparedSweep::PreludeLength(CALC_PreludeValue(points[i].y))};
    };
    std::vector<double> xy;
    for (end = first; end < points.size() && lengths(end) == lengths(first); ++end) {
        xy.push_back(CALC_PreludeValue(points[end].x));
        xy.push_back(CALC_PreludeValue(points[end].y));
    }
    sweep.RunEach(xy, lengths(first).first, lengths(first).second, each);
}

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
    struct Way {
        std::string name;
        Record actual;
        const Record& expected;
        std::function<std::string(std::size_t)> run;
    };
    const auto pointName = [&](std::size_t i) { return "the point " + PointText(points[i]); };
    const auto simpleRun = [](std::size_t) { return std::string("its one run"); };
    const Record full = RecordRuns(limits, points.size(), [&](JsEval& eval, std::size_t i) {
        return RunAsWritten(eval, CALC_Script(library, expression, points[i].x, points[i].y));
    });
    const std::u16string simpleScript = CALC_Script(library, expression);
    const Record simpleFull = RecordRuns(
        limits, 1, [&](JsEval& eval, std::size_t) { return RunAsWritten(eval, simpleScript); });
    // Nothing to hold the ways to, so they are not run: a script that loops
    // costs one limit, not one per way.
    if (full.stopped || simpleFull.stopped)
        return std::nullopt;
    const Way ways[] = {
        {"the rows path", RecordRowsPath(library, expression, points, limits), full, pointName},
        {"the shared path", RecordSweepPath(library, expression, points, SweepPath::Shared, limits),
         full, pointName},
        {"the prepared path",
         RecordSweepPath(library, expression, points, SweepPath::Prepared, limits), full,
         pointName},
        {"the full-script path",
         RecordSweepPath(library, expression, points, SweepPath::FullScript, limits), full,
         pointName},
        {"Simple Mode",
         RecordRuns(limits, 1, [&](JsEval& eval, std::size_t) { return eval.Eval(simpleScript); }),
         simpleFull, simpleRun},
        // The form Simple Mode gives a loop, whether or not the text has one.
        {"Simple Mode's global form",
         RecordRuns(limits, 1,
                    [&](JsEval& eval, std::size_t) {
                        const auto global = eval.Compile(simpleScript, {}, RunScope::Global);
                        return global ? global->Run({}) : RunAsWritten(eval, simpleScript);
                    }),
         simpleFull, simpleRun},
    };
    for (const Way& way : ways) {
        if (way.actual.stopped)
            return std::nullopt;
    }
    for (const Way& way : ways) {
        if (auto difference = RecordDifference(way.actual, way.expected, way.name, way.run))
            return "library:    " + EscapedText(library) +
                   "\nexpression: " + EscapedText(expression) +
                   "\npoints:     " + PointList(points) + "\n" + *difference;
    }
    return std::nullopt;
}
