/*
 * Checks the text a failed script reports: kind and message, then one line per call with its
 * position. Evaluate turns a result or a failure into an Outcome, so both can be compared as
 * values. GoogleTest builds a new fixture for each test, but scripts within one test share its
 * evaluator, and several tests run a harmless script after a failure to see that it still works.
 */
#include "outcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

using JsEvaluator::JsEval;

namespace {

class ErrorsTest : public ::testing::Test {
protected:
    Outcome Evaluate(const std::u16string& script) {
        return OutcomeOf([&] { return eval.Eval(script); });
    }

    JsEval eval;
};

TEST_F(ErrorsTest, DescribeKindMessageAndCallTrace) {
    const struct {
        std::u16string script;
        // Trace lines read name@line:column, innermost call first and counted from 1, with no name
        // for top-level code. In the second case the parenthesis follows two spaces and foo, so it
        // is at 2:6. Thrown values that are not errors have no trace.
        std::u16string description;
    } cases[] = {
        {u"1+)", u"SyntaxError: expected expression, got ')'\n@1:3"},
        {u"var a = 1;\n  foo)", u"SyntaxError: unexpected token: ')'\n@2:6"},
        {u"function f(){ throw new Error('boom') }\nfunction g(){f()}\ng()",
         u"Error: boom\nf@1:21\ng@2:14\n@3:1"},
        {u"nope + 1", u"ReferenceError: nope is not defined\n@1:1"},
        {u"var o = null;\no.p", u"TypeError: o is null\n@2:1"},
        {u"[].reduce((a, b) => a)",
         u"TypeError: reduce of empty array with no initial value\n@1:4"},
        {u"throw new Error()", u"Error\n@1:7"},
        {u"class MyError extends Error { constructor(m) { super(m); this.name = 'MyError' } }\n"
         u"throw new MyError('mine')",
         u"MyError: mine\nMyError@1:48\n@2:7"},
        {u"eval('1+)')", u"SyntaxError: expected expression, got ')'\n@1:1"},
        {u"throw 'text'", u"text"},
        {u"throw 42", u"42"},
        {u"throw undefined", u"undefined"},
        {u"throw {}", u"[object Object]"},
        {u"throw Symbol('s')", u"Symbol(s)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Evaluate(c.script), Failure(c.description)) << Utf8(c.script);
        EXPECT_EQ(eval.Eval(u"1+1"), u"2") << "after " << Utf8(c.script);
    }
}

TEST_F(ErrorsTest, CompileFailureIsWhatTheEvaluationWouldReport) {
    const std::u16string broken[] = {
        u"1+)",      u"var a = 1;\n  foo)",   u"function broken( {\n;", u"let a = 1; let a = 2;",
        u"return 1", u"'\xa0\U0001D49C' + )",
    };
    for (const std::u16string& script : broken) {
        const std::optional<std::u16string> failure = eval.CompileFailure(script);
        ASSERT_TRUE(failure.has_value()) << Utf8(script);
        // Comparing whole texts covers the position too, also in the last script, where a
        // surrogate pair stands before the error.
        EXPECT_EQ(Failure(*failure), Evaluate(script)) << Utf8(script);
    }
}

// A script that compiles is not run: neither its effects nor its failures
// nor its endless loops happen.
TEST_F(ErrorsTest, CompileFailureRunsNothing) {
    for (const std::u16string script :
         {u"globalThis.ran = 1", u"throw new Error('ran')", u"while (true) {}", u""})
        EXPECT_EQ(eval.CompileFailure(script), std::nullopt) << Utf8(script);
    EXPECT_EQ(eval.Eval(u"typeof ran"), u"undefined");
}

std::vector<std::string> Lines(const std::u16string& text) {
    std::istringstream in(Utf8(text));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(ErrorsTest, LongTracesListTwentyCallsAndCountTheRest) {
    // d(24) down to d(0) makes 25 calls, and the top level makes 26: twenty are listed and six
    // counted. With the message and the closing line that gives 22 lines.
    const std::vector<std::string> lines = Lines(
        Evaluate(u"function d(n) { if (n == 0) throw new Error('deep'); return d(n - 1) }\nd(24)")
            .text);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "Error: deep");
    EXPECT_EQ(lines[1], "d@1:35");
    EXPECT_EQ(lines[20], "d@1:61");
    EXPECT_EQ(lines[21], "... 6 more calls");
}

TEST_F(ErrorsTest, RunawayRecursionIsTheEnginesOwnErrorWithAShortTrace) {
    const Outcome outcome = Evaluate(u"function r(n) { return r(n + 1) + 1 }\nr(0)");
    ASSERT_TRUE(outcome.failed);
    const std::vector<std::string> lines = Lines(outcome.text);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "InternalError: too much recursion");
    for (std::size_t i = 1; i <= 20; ++i)
        EXPECT_EQ(lines[i].substr(0, 4), "r@1:") << i;
    // Twenty listed and 108 counted make 128 calls. The recursion went deeper than that, hence "at
    // least".
    EXPECT_EQ(lines[21], "... at least 108 more calls");
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
}

TEST_F(ErrorsTest, FailuresLeaveNothingPendingForTheNextCall) {
    EXPECT_TRUE(Evaluate(u"throw new TypeError('first')").failed);
    EXPECT_EQ(eval.Eval(u"try { null.p } catch (e) { e.constructor.name }"), u"TypeError");
    // Describing the thrown object calls its toString, which throws in turn. The description is
    // then empty, and the inner error must not surface in the next call.
    EXPECT_EQ(Evaluate(u"var o = { toString() { throw new Error('inner') } }; throw o"),
              Failure(u""));
    EXPECT_EQ(eval.Eval(u"'still' + ' working'"), u"still working");
    // Here the script itself succeeds and the failure comes from turning its result into text,
    // which is reported like any other error.
    EXPECT_EQ(Evaluate(u"({ toString() { throw new RangeError('result') } })"),
              Failure(u"RangeError: result\ntoString@1:23"));
    EXPECT_EQ(eval.Eval(u"2+2"), u"4");
}

} // namespace
