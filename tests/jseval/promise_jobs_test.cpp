// Promise jobs run when the script that queued them ends, inside its
// evaluation and under its limits, on every way of running a script.
#include "outcome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using JsEvaluator::JsEval;
using JsEvaluator::ProgramForm;
using namespace std::chrono_literals;

namespace {

// Each script runs in a fresh evaluator, then `after` tells what its jobs did.
TEST(PromiseJobsTest, RunWhenTheScriptEnds) {
    const struct {
        const char16_t* script;
        Outcome outcome;
        const char16_t* after;
        const char16_t* afterText;
    } cases[] = {
        {u"(async () => { await 0; done = 1 })(); 1", Result(u"1"), u"done", u"1"},
        {u"Promise.resolve(1).then(() => 1); 2", Result(u"2"), u"1", u"1"},
        {u"Promise.resolve(1)", Result(u"[object Promise]"), u"1", u"1"},
        {u"Promise.resolve().then(() => { order = 'job' }); order = 'script'", Result(u"script"),
         u"order", u"job"},
        // A job that throws, and a rejection nobody handles, are dropped.
        {u"Promise.resolve().then(() => { throw 1 }).then(() => { n = 1 }, () => { n = 2 }); 4",
         Result(u"4"), u"n", u"2"},
        {u"Promise.reject(new Error('e')); Promise.resolve().then(() => { n = 3 }); 5",
         Result(u"5"), u"n", u"3"},
        // A failing script's jobs run too, and so do those its value's text queued.
        {u"Promise.resolve().then(() => { n = 6 }); null.p",
         Failure(u"TypeError: null has no properties\n@1:42"), u"n", u"6"},
        {u"({ toString() { Promise.resolve().then(() => { n = 7 }); return 'v' } })", Result(u"v"),
         u"n", u"7"},
        {u"let k = 0; function f() { if (++k < 1000) Promise.resolve().then(f); else n = k }"
         u" f(); k",
         Result(u"1"), u"n", u"1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.script));
        JsEval eval;
        EXPECT_EQ(OutcomeOf([&] { return eval.Eval(c.script); }), c.outcome);
        EXPECT_EQ(eval.Eval(c.after), c.afterText);
    }
}

// On the compiled ways as in Eval, a run's jobs end that run, before the
// next one starts.
TEST(PromiseJobsTest, EndEachRunOfACompiledScript) {
    const auto text = Bound({u"a"}, u"Promise.resolve().then(() => { runs = (globalThis.runs | 0)"
                                    u" + 1 }); (globalThis.runs | 0) * 10 + a");
    const Fills fills({1, 2, 3});
    for (const ProgramForm form :
         {ProgramForm::Rows, ProgramForm::Shared, ProgramForm::Prepared, ProgramForm::FullScript}) {
        JsEval eval;
        eval.SetFastestFormForTesting(form);
        const auto program = eval.Prepare(text);
        ASSERT_EQ(program->Form(), form);
        std::vector<std::u16string> given;
        program->RunEach(*fills, true, [&](const JsEvaluator::RunOutcome& outcome) {
            given.push_back(RunValueText(outcome.value));
        });
        EXPECT_EQ(given, (std::vector<std::u16string>{u"1", u"12", u"23"}));
        EXPECT_EQ(RunText(*program, {4.0}), u"34");
        EXPECT_EQ(eval.Eval(u"runs"), u"4");
    }
}

// An endless chain of jobs is an endless loop: the limits and a request
// stop it, and the next evaluation starts with an empty queue.
TEST(PromiseJobsTest, AnEndlessChainIsStoppedLikeALoop) {
    const std::u16string chain = u"function f() { Promise.resolve().then(f) } f(); 1";
    JsEval eval;
    eval.SetLimits({300ms, std::size_t{1} << 30});
    EXPECT_EQ(OutcomeOf([&] { return eval.Eval(chain); }),
              Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(eval.Eval(u"2"), u"2");

    eval.SetLimits({});
    std::thread requester([&] {
        std::this_thread::sleep_for(100ms);
        eval.RequestStop();
    });
    const auto program = eval.Prepare(Bound({u"a"}, chain));
    EXPECT_EQ(OutcomeOf([&] { return RunText(*program, {1.0}); }), Failure(u"Error: stopped"));
    requester.join();
    eval.ClearStopRequest();
    EXPECT_EQ(eval.Eval(u"typeof f"), u"undefined");
}

} // namespace
