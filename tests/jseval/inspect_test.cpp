/*
 * Checks what an evaluator reads out of a script's source, and that the faster ways of running it
 * do not change its meaning. The first tests call Inspect and compare the facts it reports with a
 * table. The GlobalScopeTest cases run the same text in two ways, by Prepare under different
 * fastest forms or by Eval against EvalAsWritten, and compare whole outcomes, failure texts
 * included. Within a test an evaluator is mostly shared by all rows, so what one script leaves
 * behind can reach the next. The last test covers FreeNames.
 */
#include "outcome.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using JsEvaluator::JsEval;
using JsEvaluator::ProgramForm;
using JsEvaluator::ScriptFacts;
using JsEvaluator::ScriptTemplate;

namespace {

// One script and the facts Inspect must report for it. The flags default to false, so a row spells
// out only what its script sets off, in member order up to the last true flag.
struct FactsCase {
    std::u16string script;
    // In source order. Vars and functions inside blocks count because they hoist to the top level,
    // while `let` and `class` inside a block or loop head do not.
    std::vector<std::u16string> declarations = {};
    bool topLevelThis = false;
    bool eval = false;
    bool arguments = false;
    bool with = false;
    bool newTarget = false;
};

// Where a script run once builds a literal as a constant, which its failure
// texts then write out from the source.
TEST(InspectTest, FindsLiteralsThatFailureTextsMayWriteOut) {
    // Neighbouring rows mark the boundaries. `for (var k in [1].e());` counts because a loop's
    // head expression runs once, but `while (a) [1].e()` does not, and neither does a literal in a
    // function body. `q = [1, 2]` counts for an undeclared `q` and for one bound by `class` or
    // `const`, but not after `var q` or `function q() {}`.
    const struct {
        const char16_t* script;
        bool constantLiterals;
    } cases[] = {
        {u"[1, 2].e()", true},
        {u"[-1, 'a' + 'b', !0, `t`].e()", true},
        {u"({ a: 1, 'b': null }).c.d", true},
        {u"f([1, 2])", true},
        {u"if (a) { [1].e() }", true},
        {u"for (var k in [1].e());", true},
        {u"q = [1, 2]", true},
        {u"o.p = [1, 2]", true},
        {u"var q; q = [1, 2]", false},
        {u"function q() {} q = [1, 2]", false},
        {u"q = [1, 2]; class q {}", true},
        {u"const q = 1; q = [1, 2]", true},
        {u"var q = [1, 2], { r } = { r: 1 }", true},
        {u"let q = [1, 2]; const r = { a: 1 }", false},
        {u"[a, 2].e()", false},
        {u"[[1, 2], [3]].e()", false},
        {u"({ a: 1, m() {} }).b.c", false},
        {u"({ [k]: 1 }).b.c", false},
        {u"({ a }).b.c", false},
        {u"[].e(); ({}).e()", false},
        {u"[, 1].e()", false},
        {u"for (const k of [1]) [1].e()", false},
        {u"while (a) [1].e()", false},
        {u"(function () { [1].e() })()", false},
        {u"(() => [1].e())()", false},
    };
    JsEval eval;
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.script));
        EXPECT_EQ(eval.Inspect(c.script).constantLiterals, c.constantLiterals);
    }
}

TEST(InspectTest, FindsDeclarationsAndWhatReachesTheScope) {
    // An arrow function takes `this` from around it, so `(() => this)()` reads the top-level one,
    // while a plain function or a method has its own. The eval flag goes by the name alone:
    // `Math.eval` sets it without a call. `arguments` and `new.target` are reported even inside a
    // function.
    const FactsCase cases[] = {
        {u"x * y"},
        {u"var a = 1, [b] = [a]; let c; const d = 4; class E {}; function f() { var inner }",
         {u"a", u"", u"c", u"d", u"E", u"f"}},
        {u"{ let blockScoped; class K {} } for (let i = 0; i < 1; i++) {}"},
        {u"if (true) { var nested } for (var i in {}) {} { function annexB() {} }",
         {u"nested", u"i", u"annexB"}},
        {u"this.p", {}, true},
        {u"(() => this)()", {}, true},
        {u"(function () { return this })()"},
        {u"({ m() { return this } }).m()"},
        {u"eval('1')", {}, false, true},
        {u"Math.eval", {}, false, true},
        {u"(function () { return arguments })()", {}, false, false, true},
        {u"with (Math) PI", {}, false, false, false, true},
        {u"(function () { return new.target })()", {}, false, false, false, false, true},
    };
    JsEval eval;
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(Utf8(c.script));
        const ScriptFacts facts = eval.Inspect(c.script);
        EXPECT_TRUE(facts.parses);
        EXPECT_EQ(facts.declarations, c.declarations);
        EXPECT_EQ(facts.topLevelThis, c.topLevelThis);
        EXPECT_EQ(facts.eval, c.eval);
        EXPECT_EQ(facts.arguments, c.arguments);
        EXPECT_EQ(facts.with, c.with);
        EXPECT_EQ(facts.newTarget, c.newTarget);
        EXPECT_FALSE(facts.unclassified);
        // The literals in these rows are ones that do not count, such as `[a]` with a variable
        // element, the empty `{}` and an object with a method.
        EXPECT_FALSE(facts.constantLiterals);
    }
    // A script that does not parse is reported through the field and not by an exception.
    EXPECT_FALSE(eval.Inspect(u"1+)").parses);
    // Scripts must not find a `Reflect.parse`, even after the inspections above.
    EXPECT_EQ(eval.Eval(u"typeof Reflect.parse"), u"undefined");
}

// The script with the hole `a` declared before it, after its directives.
ScriptTemplate WithHole(const std::u16string& script) {
    // A script that starts with a quote or a parenthesis is split after its first semicolon,
    // because a directive works only ahead of other statements: `'use strict'; var s` becomes
    // `'use strict';var a=` and `; var s`. With no semicolon, as in `({ a: 1 }).b.c`, find gives
    // npos, adding 1 wraps to 0, and the hole goes to the very front.
    const std::size_t directive =
        script.starts_with(u"'") || script.starts_with(u"(") ? script.find(u';') + 1 : 0;
    return {{script.substr(0, directive) + u"var a=", u";" + script.substr(directive)}};
}

// Each script runs twice in each scope with the same evaluator history, and
// must give the same results and failure texts, down to lines and columns.
TEST(GlobalScopeTest, MeansWhatAFreshEnvironmentMeans) {
    const std::u16string scripts[] = {
        u"var u = a * 2; let z = u + 1; const w = z; class K {}; [u, z, w, typeof K].join()",
        u"var first = a; var second = first * 2; first + second",
        u"undeclared = a; typeof undeclared + globalThis.undeclared",
        u"'use strict'; var s = (function () { return this })(); typeof s",
        u"('use strict'); var s = (function () { return this })(); typeof s",
        u"'use\\x20strict'; var s = (function () { return this })(); typeof s",
        u"1;\r\nvar u = a;\u2028var w = u * 2;\n  w.p.q",
        u"var v = a; (globalThis.kept ||= []).push(() => v); kept[0]() + ':' + kept.length",
        u"var v = a;\n  v.toFixed(1).p.q",
        u"var n = 0; for (let i = 0; i < 1000; i++) n += Math.sqrt(i * a); n",
        u"1; if (false) 2;",
        u"try { a } finally { 3 }",
        u"toString === Object.prototype.toString",
        u"var u = twice(a); function twice(v) { return v * 2 } u + ':' + typeof twice",
        u"function h() { return typeof g } function g() {} h() + ('h' in globalThis)",
        u"var k = 2; function f(t) { return k * t } f(a)",
        u"var g = function () { return 1 }, h = () => 2, u; g() + h() + typeof u",
        u"var r = f(a); function f(v) { return v * 2 } var late = 1; r + late",
        u"function f() { return late } var late = a; f()",
    };
    JsEval fresh;
    // Caps this evaluator at the form used as the reference; the other one may pick a faster form.
    fresh.SetFastestFormForTesting(ProgramForm::Prepared);
    JsEval global;
    // Both evaluators see the scripts in the same order, so anything a script stores on the
    // global, such as `globalThis.kept`, has the same past on both sides.
    for (const std::u16string& script : scripts) {
        SCOPED_TRACE(Utf8(script));
        const auto freshProgram = fresh.Prepare(WithHole(script));
        const auto globalProgram = global.Prepare(WithHole(script));
        // Without these two checks both programs might have the same form, and the comparison
        // would prove nothing. Forms compare from fastest to slowest, so at most Shared means Rows
        // or Shared.
        ASSERT_EQ(freshProgram->Form(), ProgramForm::Prepared);
        ASSERT_LE(globalProgram->Form(), ProgramForm::Shared);
        // The second run shows that declarations start afresh: a `let z` or `class K` left from
        // the first would be a redeclaration. The negative number also takes the `Math.sqrt` loop
        // to NaN.
        for (const double a : {0.25, -3.0}) {
            EXPECT_EQ(OutcomeOf([&] { return RunText(*globalProgram, {a}); }),
                      OutcomeOf([&] { return RunText(*freshProgram, {a}); }));
        }
    }
}

TEST(GlobalScopeTest, RefusesTextsWhoseMeaningItWouldChange) {
    // Top-level vars become `let` in the global scope, which is not the same for each text. `var
    // early = typeof later; var later = a` gives "undefined" with `var` but throws with `let`,
    // since `later` is read before its declaration. `var u; var u` is legal, while two `let u` are
    // a syntax error.
    const std::u16string scripts[] = {
        u"this",
        u"eval('a')",
        u"function f() { return this } f()",
        u"var g = function () {}; g(this)",
        u"{ function f() {} } f()",
        u"var early = typeof later; var later = a",
        u"var u = u + 1",
        u"var u; var u",
        u"for (var i = 0; i < 2; i++) {}",
        u"with (Math) PI",
        u"1+)",
        // A function whose code the text cannot see, called by its name alone.
        u"var g = Object.prototype.toString; g()",
        u"var w = new Function('return this'); w()",
        u"var t = Object.prototype.toString; t`${a}`",
        u"function f() { return 1 } f = Object.prototype.toString; f()",
        u"var g = function () {}; [g] = [Object.prototype.toString]; g()",
        // A function that runs before a var it reads has its value.
        u"var r = f(); var late = 1; function f() { return typeof late }",
        u"var r = h(); function h() { return k() } function k() { return late } var late = a",
        u"var r = [f][0](); var late = 1; function f() { return late }",
        // Literals that a failure text may write out.
        u"[1, 2].e()",
        u"({ a: 1 }).b.c",
    };
    JsEval eval;
    for (const std::u16string& script : scripts) {
        SCOPED_TRACE(Utf8(script));
        // Only the form is checked and nothing is run. Prepare must return a program even for
        // `1+)`, which does not parse.
        EXPECT_GE(eval.Prepare(WithHole(script))->Form(), ProgramForm::Prepared);
    }
}

// A script may put accessors for element names on the prototypes; the bound
// numbers must still arrive as given, in either scope.
TEST(GlobalScopeTest, BoundNumbersPassAccessorsOnThePrototypes) {
    for (const ProgramForm form : {ProgramForm::Prepared, ProgramForm::Rows}) {
        JsEval eval;
        eval.SetFastestFormForTesting(form);
        // An ordinary assignment to a missing index 0 or 1 would now end in the setter, which
        // drops the value, and reading it back would give 42. The literal `[a, b]` defines its own
        // elements and is not affected, so a 42 in the result can only come from the way the
        // numbers were bound.
        eval.Eval(u"for (const p of [Object.prototype, Array.prototype]) for (const i of [0, 1])"
                  u"  Object.defineProperty(p, i, { get() { return 42 }, set(v) {} })");
        const auto program =
            eval.Prepare(Bound({u"a", u"b"}, u"var s = [a, b]; s[0] + ',' + s[1]"));
        ASSERT_EQ(program->Form(), form);
        EXPECT_EQ(RunText(*program, {0.25, -3.0}), u"0.25,-3");
    }
}

// Eval runs scripts with loops in the global scope; the fresh form of the
// same text must give the same.
TEST(GlobalScopeTest, EvalOfALoopGivesWhatTheFreshFormGives) {
    // The third script tells the scopes apart from a leaked global: a `let` is not a property of
    // `globalThis`, so it gives "undefined0". The last one fails on its third line, so the
    // reported place must agree too.
    const std::u16string scripts[] = {
        u"var x = 0.5; let s = 0; for (let i = 0; i < 2000; i++) s += Math.sqrt(i * x); s",
        u"let s = ''; for (const k in { p: 1, q: 2 }) s += k; s",
        u"let n = 3; while (n > 0) n--; typeof globalThis.n + n",
        u"var x = 2;\nfor (let i = 0; i < 2; i++)\n  null.p",
    };
    JsEval eval;
    for (const std::u16string& script : scripts) {
        SCOPED_TRACE(Utf8(script));
        // Both calls use one evaluator, and the first two scripts each declare `let s`. A
        // declaration that outlived its evaluation would make the next one fail.
        EXPECT_EQ(OutcomeOf([&] { return eval.Eval(script); }),
                  OutcomeOf([&] { return eval.EvalAsWritten(script); }));
    }
}

// The place of each top-level `var` is found in the text whatever stands
// before it: characters outside the BMP, line separators, CR LF. A place
// found wrong turns other text into `let` and leaves the `var` a global.
TEST(GlobalScopeTest, FindsEachVarBehindAnyCharacters) {
    // Each character outside the BMP takes two UTF-16 units, so counting characters instead gives
    // a smaller place. In the first script the real `var` is at unit 21 but character 16, and unit
    // 16 is the `var` inside the string. The decoys in comments work the same way. The
    // `for(;;)break;` is there because Eval uses the global scope for scripts with loops.
    const std::u16string scripts[] = {
        u"\"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\";t=\"var\";var u=1;"
        u"for(;;)break;t",
        u"\"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\";/*var*/var Math=1;"
        u" for(;;)break; 0",
        u"'\U0001D49C';\u2028'\U0001F600\U0001F600';/*var*/var Math=2; for(;;)break; Math",
        u"1;\r\n'\U0001F600\U0001F600\U0001F600';/*vvar*/var Math=3;\r\nfor(;;)break;"
        u" Math.p.q",
        u"`\U0001F600\n\U0001F600`; var /*\U0001F600*/ Math = 4,"
        u" w = '\U0001F600'; for(;;)break; w + Math",
    };
    JsEval eval;
    for (const std::u16string& script : scripts) {
        SCOPED_TRACE(Utf8(script));
        EXPECT_EQ(OutcomeOf([&] { return eval.Eval(script); }),
                  OutcomeOf([&] { return eval.EvalAsWritten(script); }));
        // A `var Math` left as a global would have replaced the built-in, and this call would
        // fail.
        EXPECT_EQ(eval.Eval(u"Math.sqrt(4)"), u"2");
    }
}

// The globals a text may read from earlier work: each name once, in the
// order first read, none that the text declares where it reads it, and none
// of the standard built-ins.
TEST(FreeNamesTest, GivesTheNamesReadFromTheGlobalInOrder) {
    using Names = std::vector<std::u16string>;
    // Order means order in the text: the default `fallback` comes before `src`, though `src` is
    // evaluated first. A plain assignment is not a read, so `a = 5` alone gives nothing, while `b
    // += 1` and `c++` read first. Assigning does not declare either, so `a = 5; a` still gives
    // `a`. `typeof gone` counts as a read; property names, labels and catch parameters do not. A
    // text that does not parse gives an empty list.
    const struct {
        std::u16string script;
        Names names;
    } cases[] = {
        {u"b * x + Math.sin(a) + b", {u"b", u"x", u"a"}},
        {u"var k = 1; let m = k; function g() { return m; } k + g() + a", {u"a"}},
        {u"function f(p, q = dflt) { return p + q + r + arguments.length; } f(s)",
         {u"dflt", u"r", u"s"}},
        {u"let t = 2; { let u = t; } u", {u"u"}},
        {u"a = 5; b += 1; c++", {u"b", u"c"}},
        {u"a = 5; a", {u"a"}},
        {u"o.p + o[q] + ({ k: v, [w]: 1, z }).k", {u"o", u"q", u"v", u"w", u"z"}},
        {u"try { t0 } catch (e) { e + c }", {u"t0", u"c"}},
        {u"for (let i = 0; i < n; i++) i; for (const j of list) j", {u"n", u"list"}},
        {u"class C { m() { return d; } static [key] = e2 } new C()", {u"d", u"key", u"e2"}},
        {u"const { m, n: [o2 = fallback] } = src; m + o2", {u"fallback", u"src"}},
        {u"lbl: for (;;) { break lbl; } typeof gone", {u"gone"}},
        {u"Object.keys(Array) + JSON.stringify(NaN) + globalThis", {}},
        {u"1 +", {}},
    };
    JsEval eval;
    for (const auto& c : cases)
        EXPECT_EQ(eval.FreeNames(c.script), c.names) << Utf8(c.script);
}

} // namespace
