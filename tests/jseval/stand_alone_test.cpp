// Runs that stand alone: where the engine proves that no run can see what
// another did, an evaluator given the globals it carries runs them as the
// first would.
#include "outcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using JsEvaluator::CarriedGlobal;
using JsEvaluator::CarriedValue;
using JsEvaluator::JsEval;

namespace {

struct Case {
    const char* name;
    std::u16string earlier; // evaluated first, as Simple Mode would
    std::u16string text;
    bool alone;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::optional<std::vector<CarriedGlobal>> StandAlone(const Case& c) {
    JsEval eval;
    if (!c.earlier.empty())
        eval.Eval(c.earlier);
    return eval.Prepare(Bound({u"x", u"y"}, c.text))->StandAlone();
}

class StandAloneProof : public testing::TestWithParam<Case> {};

TEST_P(StandAloneProof, HoldsOnlyWhereNoRunCanTell) {
    EXPECT_EQ(StandAlone(GetParam()).has_value(), GetParam().alone);
}

// The common case stands alone; every way a run could leave something for a
// later one, or reach what the run before changed, does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, StandAloneProof,
    testing::Values(
        Case{"MathOfThePoint", u"", u"Math.sin(x * 10) * Math.cos(y * 10) + Math.PI", true},
        Case{"LibraryFunctionsAndConstants", u"",
             u"function f(x, y) { return x; } const K = 2; var t = 0;"
             u" function g(a) { for (let i = 0; i < 3; i++) t += a; return t; } f(x, y) * K + g(y)",
             true},
        Case{"NumberMembersTemplatesAndFailures", u"",
             u"if (x > 1) throw 'far'; `${Number.EPSILON}` + Number.isInteger(y) + typeof q", true},
        Case{"AGlobalNumberOfEarlierWork", u"a = 3", u"x * a", true},
        Case{"AGlobalFunctionOfEarlierWork", u"h = function () { return 1; }", u"h(x)", false},
        Case{"WritesAGlobal", u"", u"n = x; n", false},
        Case{"CountsInAGlobal", u"", u"if (typeof c === 'undefined') c = 0; c++", false},
        Case{"WritesAProperty", u"", u"Math.k = x", false},
        Case{"DeletesAGlobal", u"", u"delete a", false},
        Case{"DrawsAtChance", u"", u"Math.random() + x", false},
        Case{"ReadsThis", u"", u"this.x", false}, Case{"CallsEval", u"", u"eval('x')", false},
        Case{"MakesAnArray", u"", u"[x, y].length", false},
        Case{"MakesAnObject", u"", u"({v: x}).v", false},
        Case{"CallsAMethodOfAFunction", u"", u"function f() {} f.call(null, x)", false},
        Case{"AnInnerFunctionWritesAGlobalNamedLikeAnotherFunctionsVar", u"",
             u"function a() { var t = 1; return t; } function b() { t = x; } b(); a()", false},
        Case{"AFunctionDeclaredInABlockAssignedOutside", u"", u"{ function k() {} } k = 1", false},
        Case{"ABuiltInChangedEarlier", u"Math.sin = Math.cos", u"Math.sin(x)", false},
        Case{"APrototypeChangedEarlier", u"Object.prototype.valueOf = function () { return 7 }",
             u"function f() {} f + x", false},
        Case{"AnErrorNameChangedEarlier", u"TypeError.prototype.name = 'Oops'", u"x()", false},
        Case{"AGlobalMadeAnAccessorEarlier",
             u"Object.defineProperty(globalThis, 'g', {get() { return Math.random(); }})", u"x + g",
             false}),
    [](const testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

TEST(StandAloneTest, CarriesTheGlobalsRunsReadAsTheyNowAre) {
    JsEval eval;
    eval.Eval(u"a = 2.5; s = 'text'; b = true; n = null; u = undefined; unread = 1");
    const auto program =
        eval.Prepare(Bound({u"x"}, u"[a, s, b, n, u, typeof gone, Math.E].length"));
    // An array is no value of a run that stands alone.
    EXPECT_FALSE(program->StandAlone());

    const auto reading =
        eval.Prepare(Bound({u"x"}, u"x + a + s + b + n + u + typeof gone + Math.E"));
    const auto carried = reading->StandAlone();
    ASSERT_TRUE(carried);
    const std::vector<CarriedGlobal> expected = {{u"a", CarriedValue{2.5}},
                                                 {u"s", CarriedValue{std::u16string(u"text")}},
                                                 {u"b", CarriedValue{true}},
                                                 {u"n", CarriedValue{nullptr}},
                                                 {u"u", CarriedValue{std::monostate{}}},
                                                 {u"gone", std::nullopt}};
    EXPECT_EQ(*carried, expected);

    // Asked again, it gives the globals as scripts have left them since.
    eval.Eval(u"a = 4");
    EXPECT_EQ(reading->StandAlone()->front(), (CarriedGlobal{u"a", CarriedValue{4.0}}));
}

TEST(StandAloneTest, AnotherEvaluatorGivenTheGlobalsRunsAsTheFirst) {
    JsEval first;
    first.Eval(u"a = 3; s = 'k'");
    JsEval second;
    // What an earlier view left behind, and a standard global the first lost.
    second.Eval(u"gone = 1");
    first.Eval(u"delete globalThis.escape");
    const auto script = Bound({u"x"}, u"x * a + s + typeof gone + typeof escape");
    const auto carried = first.Prepare(script)->StandAlone();
    ASSERT_TRUE(carried);
    ASSERT_TRUE(second.SetGlobals(*carried));
    const auto one = first.Prepare(script);
    const auto other = second.Prepare(script);
    for (const double x : {0.5, -2.0, 1e300}) {
        EXPECT_EQ(RunText(*other, {x}), RunText(*one, {x}));
    }
    EXPECT_EQ(RunText(*other, {2}), u"6kundefinedundefined");
}

} // namespace
