/*
 * Checks what single evaluations return and what they leave behind. Eval gives the script's
 * completion value as text; declarations end with the call, while assignments to undeclared names
 * stay on that evaluator's global for later calls. EvalTest gives each test one evaluator, so
 * cases within a test see each other's globals. The remaining tests cover separate evaluators, a
 * second thread, memory use and odd input.
 */
#include "outcome.h"
#include "resident.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using JsEvaluator::JsEval;

namespace {

struct Case {
    std::u16string script;
    std::u16string expected;
};

class EvalTest : public ::testing::Test {
protected:
    JsEval eval;
};

TEST_F(EvalTest, ReturnsTheCompletionValueAsJavaScriptWritesIt) {
    const Case cases[] = {
        {u";1+1", u"2"},
        {u"0.1+0.2", u"0.30000000000000004"},
        {u"1e21", u"1e+21"},
        {u"1e-7", u"1e-7"},
        {u"-1/0", u"-Infinity"},
        {u"0/0", u"NaN"},
        {u"-0", u"0"},
        {u"Math.PI", u"3.141592653589793"},
        {u"function f(a){return a*a};var x=0.2500000000; var y=-3.0000000000;f(x)+y", u"-2.9375"},
        {u"'text'", u"text"},
        {u"1 < 2", u"true"},
        {u"null", u"null"},
        {u"", u"undefined"},
        {u"var a = 1;", u"undefined"},
        {u"({})", u"[object Object]"},
        {u"[1, 'b', [2]]", u"1,b,2"},
        {u"({toString() { return 'own text' }})", u"own text"},
        {u"Symbol('s')", u"Symbol(s)"},
        {u"2n ** 70n", u"1180591620717411303424"},
        {u"(a => a + 1)", u"a => a + 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval.Eval(c.script), c.expected) << Utf8(c.script);
}

TEST_F(EvalTest, EveryCallStartsWithFreshDeclarations) {
    // Each script runs twice because the second run is the one that would meet leftovers: a
    // surviving v would hold text, making typeof v "string". The template case keeps the earlier
    // strings object on the global and compares it with the new one, reading the old value before
    // overwriting it.
    const Case cases[] = {
        {u"let a = 1; a", u"1"},
        {u"const G = 9.81; G * 2", u"19.62"},
        {u"class K {}; typeof K", u"function"},
        {u"function f() { return 3 }; f()", u"3"},
        {u"var v = typeof v; v", u"undefined"},
        // The strings of a tagged template are each evaluation's own, also
        // where a loop has the script compiled for the global scope.
        {u"for (;;) break; globalThis.seen === (globalThis.seen = (s => s)`a`)", u"false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval.Eval(c.script), c.expected) << Utf8(c.script);
        EXPECT_EQ(eval.Eval(c.script), c.expected) << Utf8(c.script) << " (again)";
    }
    eval.Eval(u"var hidden = 1; let h2 = 2; const h3 = 3; class H4 {}; function h5() {}");
    EXPECT_EQ(eval.Eval(u"[typeof hidden, typeof h2, typeof h3, typeof H4, typeof h5].join()"),
              u"undefined,undefined,undefined,undefined,undefined");
}

// The top-level `this` has the text of a plain object, while names it does
// not declare still resolve as in a standard script.
TEST_F(EvalTest, TopLevelThisReadsAsAPlainObject) {
    // Reflect.ownKeys also counts symbols, so the 1 shows that the tag set by the case before is
    // gone. A bare toString() is found through the global but called without a this, hence
    // "[object Undefined]".
    const Case cases[] = {
        {u"this", u"[object Object]"},
        {u"String(this)", u"[object Object]"},
        {u"this + '|' + `${this}`", u"[object Object]|[object Object]"},
        {u"this[Symbol.toStringTag] = 'Own'; String(this)", u"[object Own]"},
        {u"var v = 1; Object.keys(this).join() + ':' + Reflect.ownKeys(this).length", u"v:1"},
        {u"toString()", u"[object Undefined]"},
        {u"typeof hasOwnProperty + typeof valueOf", u"functionfunction"},
        {u"Object.getPrototypeOf(this).added = 1; typeof added", u"undefined"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutcomeOf([&] { return eval.Eval(c.script); }), Result(c.expected))
            << Utf8(c.script);
}

TEST_F(EvalTest, AssignmentsToUndeclaredNamesStayOnTheGlobal) {
    EXPECT_EQ(eval.Eval(u"r = 5"), u"5");
    EXPECT_EQ(eval.Eval(u"r*r"), u"25");
    EXPECT_EQ(eval.Eval(u"globalThis.r"), u"5");
}

TEST_F(EvalTest, ListsTheGlobalsAssignedSoFarAndNoBuiltIns) {
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(eval.AssignedGlobals(), Names());
    eval.Eval(u"Math.sqrt(2); JSON.stringify([1]); var declared = 1; let scoped = 2");
    EXPECT_EQ(eval.AssignedGlobals(), Names());
    // Index keys, symbols and non-enumerable properties stay off the list, so 7, the symbol and
    // quiet are missing from it.
    eval.Eval(u"r = 5; globalThis.total = 1; globalThis[7] = 0; globalThis[Symbol()] = 1;"
              u"Object.defineProperty(globalThis, 'quiet', {value: 1})");
    EXPECT_EQ(eval.AssignedGlobals(), (Names{u"r", u"total"}));
    // A getter is listed, never called.
    eval.Eval(
        u"Object.defineProperty(globalThis, 'slow', {get() { for (;;); }, enumerable: true})");
    EXPECT_EQ(eval.AssignedGlobals(), (Names{u"r", u"total", u"slow"}));
}

TEST_F(EvalTest, OffersStandardBuiltInsOnly) {
    EXPECT_EQ(eval.Eval(u"[typeof print, typeof load, typeof read, typeof readline, typeof os, "
                        u"typeof quit, typeof require, typeof Math, typeof JSON].join()"),
              u"undefined,undefined,undefined,undefined,undefined,undefined,undefined,object,"
              u"object");
}

TEST(EvalObjectsTest, EachEvaluatorHasItsOwnGlobal) {
    JsEval first;
    JsEval second;
    EXPECT_EQ(first.Eval(u"shared = 'first'"), u"first");
    EXPECT_EQ(second.Eval(u"typeof shared"), u"undefined");
    EXPECT_EQ(second.Eval(u"shared = 'second'"), u"second");
    EXPECT_EQ(first.Eval(u"shared"), u"first");
    {
        // This evaluator is destroyed while the other two live on, and the check after the block
        // shows that second keeps its global.
        JsEval passing;
        EXPECT_EQ(passing.Eval(u"6*7"), u"42");
    }
    EXPECT_EQ(second.Eval(u"shared"), u"second");
}

TEST(EvalObjectsTest, AnotherThreadGetsAnEngineContextOfItsOwn) {
    JsEval here;
    std::u16string there;
    std::thread worker([&there] {
        JsEval evaluator;
        for (int i = 0; i < 200; ++i)
            there = evaluator.Eval(u"var q = 6; q * 7");
    });
    // EXPECT rather than ASSERT matters here: an early return would destroy a thread not yet
    // joined, which ends the process.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(here.Eval(u"let q = 2; q + 1"), u"3");
    // The worker writes there without a lock, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(there, u"42");
}

TEST_F(EvalTest, AWholeSweepOfCallsDoesNotGrowMemory) {
    if (!RESIDENT_SIZE_IS_MEANINGFUL)
        GTEST_SKIP();
    const std::u16string script = u";var x=0.5000000000; var y=0.5000000000;"
                                  u"const k = [x, y]; Math.sin(k[0]*10)*Math.cos(k[1]*10)";
    // Warming up first keeps one-time growth, such as filling caches, out of the baseline.
    for (int i = 0; i < 1000; ++i)
        eval.Eval(script);
    const std::size_t before = ResidentBytes();
    // 10201 is 101 * 101, one call for each point of the grid. The 8 MiB allowance comes to about
    // 822 bytes a call, so a steady leak above that fails the test.
    for (int i = 0; i < 10201; ++i)
        eval.Eval(script);
    EXPECT_LT(ResidentBytes(), before + (std::size_t{8} << 20));
}

TEST_F(EvalTest, BadInputGivesAResultOrACleanFailure) {
    const std::u16string loneSurrogate(1, char16_t(0xD800));
    // Built by count, because a string made from a plain literal would end at the NUL and be
    // empty.
    const std::u16string nul(1, u'\0');
    const std::u16string megabyte(1 << 20, u'a');
    const struct {
        std::u16string script;
        Outcome expected;
    } cases[] = {
        {u"'" + loneSurrogate + u"'.length", Result(u"1")},
        {u"String.fromCharCode(0xDC00)", Result(std::u16string(1, char16_t(0xDC00)))},
        {loneSurrogate, Failure(u"SyntaxError: illegal character U+D800\n@1:1")},
        {u"'a" + nul + u"b'.length", Result(u"3")},
        {u"1+" + nul, Failure(u"SyntaxError: illegal character U+0000\n@1:3")},
        {u"'" + megabyte + u"'.length", Result(u"1048576")},
        {u"var m = 1;" + megabyte + u"; m",
         Failure(u"ReferenceError: " + megabyte + u" is not defined\n@1:11")},
        {std::u16string(1 << 20, u'('), Failure(u"")},
    };
    for (const auto& c : cases) {
        const Outcome outcome = OutcomeOf([&] { return eval.Eval(c.script); });
        // An empty expected text stands for any failure, whatever its wording. Only the case of
        // 1048576 open parentheses uses it.
        if (c.expected.failed && c.expected.text.empty())
            EXPECT_TRUE(outcome.failed) << outcome;
        else
            EXPECT_EQ(outcome, c.expected) << Utf8(c.script.substr(0, 40));
        EXPECT_EQ(eval.Eval(u"1+1"), u"2");
    }
}

TEST(JsErrorTest, WritesUtf8WithReplacementsForUnpairedSurrogates) {
    const std::u16string text = u"A\u00e9\U0001F600" + std::u16string(1, char16_t(0xD800)) + u"B";
    // The unpaired surrogate becomes U+FFFD, the bytes EF BF BD. The literal is split before B
    // because B is a hex digit and would be read as part of the escape.
    EXPECT_EQ(std::string(JsEvaluator::JsError(text).what()),
              "A\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD"
              "B");
    // Description keeps the UTF-16 text unchanged, unpaired surrogate included; only what()
    // replaces it.
    EXPECT_EQ(JsEvaluator::JsError(text).Description(), text);
}

} // namespace
