/*
 * Holds the scripts and positions with which the equivalence tests compare the faster ways of
 * sweeping against the full scripts. Every library meets every expression, so a pair's expected
 * form is worked out by the tests as the std::max of the two forms. Those rows state no results,
 * because the full script supplies them at the same points; the sweeps whose points depend on each
 * other also state what must be left at the end. Each table is built at its first call and shared
 * unchanged from then on, so callers need not mind the order in which statics are set up.
 */
#include "equivalence_corpus.h"

// The tables name the fastest paths by their enumerators alone.
using enum JsEvaluator::ProgramForm;

// Each row becomes one test named after it, so names must be unique and made of ASCII letters and
// digits. The form is the library's own limit, and a probe has to state one only where it is
// slower than that. With the Empty library, `with (Math) sin(x)` is marked Prepared, and the
// std::max of Shared and Prepared gives Prepared for that pair alone. A probe without a form
// counts as Shared and leaves the choice to its library: `closed'; s + x` is expected as
// FullScript because the library before it is.
const std::vector<Piece>& CorpusLibraries() {
    static const std::vector<Piece> libraries = {
        // Sloppy code only.
        {"Empty",
         u"",
         Shared,
         {{u"[delete x, typeof x].join()"}, {u"with (Math) sin(x)", Prepared}}},
        {"Function", u"function f(a){return a*a}", Shared, {{u"f(x)+y"}}},
        // Names bound inside functions as the points' own are: each read is
        // the function's own binding, never the point's.
        {"ParametersNamedXAndY",
         u"function f(x, y) { return Math.sin(8 * x * y) * Math.exp(-x); }"
         u" const g = (x) => x * 3; var h = function (y) { return y() };"
         u" function d(y = 2, ...x) { return y + x.length }",
         Shared,
         {{u"f(x, y) + g(y) + d() + h(() => x)"}, {u"f(y, x) - d(x, 1, 2)"}}},
        {"InnerDeclarationsOfXAndY",
         u"const g = (t) => { let x = t * 2; { const y = x + 1; return y } };"
         u" var h = function (v) { var y = v; try { throw v } catch (x) { return x + y } };"
         u" const k = (v) => { function x() { return v } class y {} return x() + typeof y };"
         u" const countDown = function x(v) { return v > 0 ? x(v - 1) + 1 : 0 }",
         Shared,
         {{u"g(x) + h(y) + k(x) + countDown(3)"}}},
        // Read the point's own x and y: no binding of the function's own.
        {"FunctionReadsThePointsXAndY",
         u"function r() { return x * 10 + y } function s(x) { return x + y }",
         Shared,
         {{u"r() + s(1)"}}},
        {"ClosuresReadThePointsXAndY",
         u"const early = (t) => x + t; const inBlock = (t) => { { let x = t } return x };"
         u" const byDefault = (t = x) => { var x = 1; return t + x }",
         Prepared,
         {{u"early(1) + inBlock(2) + byDefault()"}}},
        // A long library is read like any other.
        {"LongLibrary", u"/*" + std::u16string(64 << 10, u' ') + u"*/"},
        {"LexicalDeclarations",
         u"const G = 9.81; let k = 2; class P { constructor(v) { this.v = v } }",
         Shared,
         {{u"G*x + k*y + new P(x).v"}, {u"typeof P + typeof G"}}},
        {"DeclaresXAndY",
         u"var x = 42; var y = 'library'; var early = x + y",
         Prepared,
         {{u"early + ':' + x + ':' + y"}}},
        {"ReadsXBeforeThePrelude", u"var seen = [typeof x, x, y].join()", Prepared, {{u"seen"}}},
        {"This",
         u"var self = this; this.extra = typeof x",
         Prepared,
         {{u"[self === this, Object.keys(this).join(), this.extra].join(' ')", Prepared},
          {u"Object.getOwnPropertyNames(this).join()", Prepared}}},
        {"Eval",
         u"eval('var fromEval = 3'); function viaEval() { return eval('x + y') }",
         Prepared,
         {{u"fromEval + viaEval()"}, {u"eval('let q = x; q * 2')", Prepared}}},
        {"Arguments",
         u"function count() { return arguments.length + ':' + arguments[0] }",
         Prepared,
         {{u"count(x, y)"}, {u"typeof arguments", Prepared}}},
        {"CallsAFunctionOfTheExpression",
         u"var early = typeof later === 'function' ? later(2) : 'none';"
         u" function callsLater() { return later(x) }",
         Shared,
         {{u"function later(v) { return v * 3 }; early + ':' + callsLater()"}}},
        // Names x before the prelude declares it.
        {"GetterOnGlobalThis",
         u"Object.defineProperty(globalThis, 'gx',"
         u" { get() { return typeof x + ':' + x }, configurable: true })",
         Prepared,
         {{u"gx"}}},
        {"AccessorForX",
         u"Object.defineProperty(this, 'x',"
         u" { get() { return 7 }, set(v) { this.stored = v }, configurable: true })",
         Prepared,
         {{u"x + ':' + this.stored", Prepared}}},
        {"ThrowingSetterForY",
         u"Object.defineProperty(this, 'y',"
         u" { set(v) { if (v < 0) throw new RangeError('y below zero') }, configurable: true })",
         Prepared,
         {{u"typeof y"}}},
        {"GlobalY",
         u"var fixed = { value: 'global y', writable: false, configurable: true };"
         u" Object.defineProperty(globalThis, 'y', fixed)",
         Shared,
         {{u"y + ':' + globalThis.y"}}},
        {"GlobalStateAcrossPoints",
         u"var previous = typeof last === 'undefined' ? 'none' : last",
         Shared,
         {{u"last = x; previous + '>' + x"}}},
        {"EndsInAnOpenIf", u"if (x === undefined)", Prepared},
        {"EndsInALabel", u"label:"},
        {"ThrowsAtChosenPoints",
         u"function thrower(v) { if (v < 0) throw new RangeError('negative ' + v);"
         u" return Math.sqrt(v) }",
         Shared,
         {{u"thrower(x) + thrower(y)"}}},
        {"Strict",
         u"'use strict'; var strictThis = (function () { return this })()",
         Shared,
         {{u"strictThis === undefined"}, {u"undeclared = x"}}},
        {"LineBreaks",
         u"var big = 1e21,\n  tiny = 1e-7\n",
         Shared,
         {{u"[big * x, tiny * y].join()"}}},
        {"AssignsGlobals",
         u"scale = 3; calls = (globalThis.calls | 0) + 1",
         Shared,
         {{u"scale * x + calls"}}},
        {"StrictWithoutDeclarations",
         u"'use strict'; globalThis.strictThis = (function () { return this })()",
         Shared,
         {{u"strictThis === undefined"},
          {u"undeclared = x"},
          {u"(function () { return typeof this })()"}}},
        // Neither is a directive that makes the script strict.
        {"ParenthesisedDirective",
         u"('use strict'); sloppy = (function () { return typeof this })()",
         Shared,
         {{u"sloppy + (undeclaredToo = x)"}}},
        {"EscapedDirective",
         u"'use\\x20strict'; escaped = (function () { return typeof this })()",
         Shared,
         {{u"escaped + (undeclaredAsWell = y)"}}},
        {"GetterCountingReads",
         u"Object.defineProperty(globalThis, 'tick',"
         u" { get() { return globalThis.ticks = (globalThis.ticks | 0) + 1 }, configurable: true "
         u"})",
         Shared,
         {{u"tick * x + tick"}}},
        {"ThisInNestedFunctions",
         u"globalThis.who = function () { return this === globalThis ? 'global' : typeof this }",
         Shared,
         {{u"who() + ':' + who.call(7) + ':' + (() => who())() + x"}}},
        {"NamesOfObjectPrototype",
         u"Object.prototype.fromProto = 'proto'",
         Shared,
         {{u"fromProto + ':' + typeof toString + ':' + typeof valueOf + x"},
          {u"hasOwnProperty('x')"}}},
        {"BlockScopedLet",
         u"{ let inner = 2; globalThis.fromBlock = inner }",
         Shared,
         {{u"fromBlock * x + typeof inner"}}},
        // Characters outside the BMP and line breaks of every kind before
        // the prelude's vars, on their line and the lines before.
        {"AstralBeforeThePrelude",
         u"u=\"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\";t=\"var\"",
         Shared,
         {{u"t + u.length + x"}, {u"'\U0001F600\U0001F600'; var w = y; w + x"}}},
        {"LineBreaksAndAstralBeforeThePrelude",
         u"a='\U0001F600'\u2028b='\U0001D49C\U0001D49C'\r\nc='\U0001F600\U0001F600\U0001F600'",
         Shared,
         {{u"a + b + c + x.toFixed(2)"}, {u"c.p.q"}}},
        // Closures made by the library over what each point's expression
        // declares, one of them kept from the first point.
        {"ClosuresOverDeclarations",
         u"globalThis.readS = () => s; globalThis.firstS ||= () => s;"
         u" globalThis.early = (() => { try { return s } catch (e) { return e.name } })()",
         Shared,
         {{u"let s = x * 2; readS() + ':' + firstS() + ':' + early"},
          {u"const s = y; class S { v() { return s } }; new S().v() + firstS()"},
          {u"var s = 'v' + x; readS() + early", Prepared}}},
        // Names x before the prelude declares it.
        {"ReadsXInAClosure", u"globalThis.readX = () => x", Prepared, {{u"readX() + y"}}},
        // Constants read by functions that run once every var has its value.
        {"ConstantsOfFunctions",
         u"var k = 2, table = [1, 2, 3]; function f(t) { return k * t + table[1] }",
         Shared,
         {{u"f(x) + y"}, {u"var r = f(y); r * x"}}},

        // Functions that the rows form may make once for all points, and
        // functions whose objects a point can tell from another point's.
        {"FunctionsCallingFunctions",
         u"function sq(a) { return a * a }\n"
         u"function poly(a, b) {\n  return sq(a) + 3 * sq(b) - Math.abs(a);\n}\n"
         u"function big(a) { if (a > 1) throw new RangeError('big ' + a); return sq(a) }",
         Shared,
         {{u"poly(x, y)"}, {u"big(x) + big(y)"}, {u"var r = poly(y, x); r + big(x * x)"}}},
        {"FunctionCompared",
         u"function same(a) { return a }",
         Shared,
         {{u"[(globalThis.firstSame ||= same) === same, same === same, same(x)].join()"}}},
        {"FunctionGivenProperties",
         u"function counter() { counter.calls = (counter.calls | 0) + 1; return counter.calls }",
         Shared,
         {{u"counter() + counter() + x"},
          {u"sq2(x); function sq2(v) { sq2.p = v; return v * v }"}}},
        {"FunctionReturnedAsValue",
         u"function self() { return self } function id(a) { return a }",
         Shared,
         {{u"[(globalThis.keptSelf ||= self()) === self(), id(x)].join()"}}},
        {"FunctionReadsTheX",
         u"function twice(a) { return a * 2 } function withX(a) { return twice(a) + x }",
         Shared,
         {{u"withX(y) + twice(x)"}}},
        // Declarations made once stand in the loop as blanks that keep every
        // place after them, ends of statements included.
        {"FunctionsAmongLineBreaksAndAstralCharacters",
         u"var s = '\U0001F600'; function a1(v) {\r\n  return v.p.q }\u2028function a2(v) {"
         u" return a1(v) * 2 }\rvar k = 1\nfunction a3() { return 2 }\n[k].length\n"
         u"function a4() { return '\U0001F600'\n} /* \U0001F600 */ function a5(v) { return v.p.q }",
         Shared,
         {{u"a2({ p: { q: x } }) + s + a3() + a4()"}, {u"a2(x)"}, {u"a5(y) + a4()"}}},
        // A function asked for its caller gives a function made once, which
        // then is one point's alone.
        {"CallerOfAFunctionMadeOnce",
         u"function outer(g) { return g() } function times(a, b) { return a * b }",
         Shared,
         {{u"outer(function c() { return (globalThis.firstCaller ||= c.caller) === c.caller })"},
          {u"times({ valueOf: function v() { return (globalThis.vs ||= new Set).add(v.caller).size"
           u" } }, x)"}}},
        {"EndsInALineComment", u"var a = 1 // a note", FullScript},
        {"EndsInAnOpenBlockComment", u"var c = 1 /* open", FullScript, {{u"closed */ + 2; c + x"}}},
        {"EndsInAnOpenString", u"var s = 'open", FullScript, {{u"closed'; s + x"}}},
        {"EndsInAnOpenTemplate", u"var t = `open ${", FullScript, {{u"x}`; t"}}},
        {"EndsInAnOpenRegExp", u"var r = /open", FullScript, {{u"/; r.source + x"}}},
        {"EndsInAnHtmlComment", u"var h = 1 <!-- old browsers", FullScript},
        {"EndsInAnOpenParenthesis", u"var p = (1", FullScript, {{u"); p + x"}}},
        {"EndsInAnOperator", u"var q = 1 +", FullScript},
        {"EndsInDo", u"do", FullScript},
        {"ReadsStack", u"var where = new Error().stack", FullScript},
        {"ReadsLineNumber", u"var line = new Error().lineNumber", FullScript},
        {"ReadsColumnNumber", u"var column = new Error().columnNumber", FullScript},
        {"TaggedTemplate", u"function tag(s) { return s } var strings = tag`a${1}b`", FullScript},
    };
    // A row's evaluators last for its whole test: the common expressions run first, each at all
    // points, and the row's probes follow in their order. A global such as `calls` in
    // AssignsGlobals is therefore well above 1 when its probe starts. Adding an expression shifts
    // such numbers, but for the full script and the faster forms alike, so no row needs a new
    // expected value. Nothing a row leaves on its globals or on Object.prototype reaches another
    // row's test.
    return libraries;
}

// The form of a row is the one expected with a library that is Shared; a slower library overrides
// it through std::max. Near pairs of rows mark where the form changes. A `let` in a loop head is
// Shared while a `var` there is Prepared, and a literal held in a `var` is Shared while the same
// literal assigned to an undeclared name needs the FullScript. The names only label the rows,
// since the tests trace the text of an expression and not its name. A row that throws is as useful
// as one with a value, because failure texts are compared too.
const std::vector<Piece>& CorpusExpressions() {
    // Closures must keep the variables of their own point. With the Empty library, KeepsAClosure
    // gives -4 + -4 = -8 at (-2, -2) and -4 + 0 = -4 at (-2, 2); variables shared by the points
    // would give 0 at the second. In ClosureAssignsX the kept setter belongs to the first point,
    // which reports 5,true, while the second still reports -2,true. The rows made of statements
    // rest on the language's completion values: `x; if (y > 10) 'big';` is undefined, not x, when
    // y is 10 or less, and the loop over `i * x` gives 2 * x.
    static const std::vector<Piece> expressions = {
        {"Product", u"x*y"},
        {"Waves", u"Math.sin(x*10)*Math.cos(y*10)"},
        {"String", u"'s' + x"},
        {"Undefined", u"void x"},
        {"Object", u"({ a: x, toString() { return 'a=' + this.a } })"},
        {"Array", u"[x, y]"},
        {"Reciprocal", u"1 / x"},
        {"NegativeZero", u"Object.is(x, -0) + ':' + Object.is(y, -0) + ':' + x * -0"},
        {"Boolean", u"x > y"},
        {"Symbol", u"Symbol(x)"},
        {"BigInt", u"BigInt(Math.round(x * 10)) ** 3n"},
        {"Arrow", u"(a => a + x)"},
        {"FunctionText", u"(function (v) { return v * y }).toString() + x"},
        {"ThrowsAtACorner", u"if (x > 1 && y < 0) throw new Error('corner ' + x); x - y"},
        {"ThrowsANumber", u"if (y === 0) throw x; y"},
        {"TypeError", u"x.toFixed(2).foo.bar"},
        {"ReferenceError", u"missing(x)"},
        {"FailsOnTheSecondLine", u"x +\n  y.toFixed(1).p.q"},
        {"AssignsXAndY", u"x = x * 2; y = 'changed'; [x, y].join()"},
        {"AssignsUndeclared", u"r = x * 2; r + globalThis.r"},
        {"TypeofUndeclared", u"typeof nothingHere + x"},
        {"NotADirective", u"'use strict'; undeclaredHere = x"},
        {"CallerOfAFunction", u"(function f() { return f.caller })() + ':' + x"},
        {"KeepsAClosure", u"(globalThis.kept ||= []).push(() => x + y); kept[0]() + kept.at(-1)()"},
        {"ClosureAssignsX",
         u"globalThis.setX ||= (v) => (x = v); setX(5); [x, globalThis.setX === setX].join()"},
        {"DeclarationsInABlock", u"{ let z = x * 2; const w = z + y; class K {}; z + w }"},
        {"LetInALoopHead", u"let n = 0; for (let i = 0; i < 3; i++) n += i * x; n"},
        {"LoopInABlock", u"{ let n = 0; for (let i = 0; i < 3; i++) n += i * x; n }"},
        {"ValueOfALoop", u"for (let i = 0; i < 3; i++) i * x"},
        {"IfWithoutElse", u"x; if (y > 10) 'big';"},
        {"LabelledBreak", u"L: { x; break L; }"},
        {"TryFinally", u"try { x } finally { y }"},
        {"SwitchCase", u"switch (x > 0) { case true: 'positive'; break; default: y }"},
        {"EmptyStatementsAfter", u"x;;"},
        {"VarInALoop", u"for (var i = 0; i < 3; i++) {} i + x", Prepared},
        {"FunctionInABlock", u"{ function inner() { return x } } inner()", Prepared},
        {"ThisInAnArrow", u"(() => this)() === globalThis", Prepared},
        {"NewTargetInAFunction", u"(function () { return new.target === undefined })()", Prepared},
        {"ArgumentsInAFunction", u"(function () { return arguments.length })(x, y)", Prepared},
        {"DeclaresAFunction",
         u"function g2(v) { return v + 1 }; g2(x) + (typeof f === 'function' ? f(y) : 0)"},
        {"Declarations", u"let z = x; const w = y; class Q {}; z + w + typeof Q"},
        {"ThisProperties", u"this.x + ':' + typeof this.y", Prepared},
        {"Eval", u"eval('x') + eval('y')", Prepared},
        {"TopLevelArguments", u"arguments", Prepared},
        {"ReadsStack", u"new Error('e').stack", FullScript},
        {"ReadsLineNumber", u"(function () { try { null.p } catch (e) { return e.lineNumber } })()",
         FullScript},
        {"Template", u"`${x}`", FullScript},
        {"SyntaxError", u"1+)", FullScript},
        {"RedeclaresX", u"let x = 1; x", FullScript},
        {"ClosesAComment", u"*/ x", FullScript},
        // Failure texts of expressions that the engine names. A literal of
        // constants is written out from the source only by the full script.
        {"CallOfAMemberOfALiteral", u"[\"b\", \"c\"].e()", FullScript},
        {"ElementOfALiteral", u"[1, 2][5].x", FullScript},
        {"MemberOfAnObjectLiteral", u"({ a: 1 }).b.c", FullScript},
        {"LiteralAsAnArgument", u"[3].map([1, 2])", FullScript},
        {"LiteralAssignedToAGlobal", u"q = [1, 2]; q.e()", FullScript},
        {"LiteralInAVar", u"var pair = [1, 2]; pair.e()"},
        {"LiteralAssignedToAVar", u"var holder; holder = { a: 1 }; holder.b.c"},
        {"LiteralAssignedToAClassTooEarly", u"Early = [1, 'b']; class Early {}", FullScript},
        {"LiteralsInALoop", u"for (const k of [1]) [k, 2].e()"},
        {"LiteralsOfVariables", u"[x, y].e()"},
        {"ComputedMember", u"var o = {}; o[x].e"},
        {"OptionalChain", u"var o = {}; o?.a.b"},
        {"CallOfACallsResult", u"Math.sin(x)()"},
        {"MemberOfACallsResult", u"Math.cos(y).e()"},
    };
    // ExpressionsFor copies this table before it appends a library's probes, so the probes of one
    // library never reach the test of another.
    return expressions;
}

// Gives 58 points, eight fixed ones and then fifty from the loop. Their order matters as much as
// their values: each form runs them on an evaluator of its own that keeps its globals, so counters
// and kept closures agree only when every form gets the same sequence. Whatever a script stores
// once with `||=` at its first run comes from (-2, -2).
const std::vector<Point>& CorpusPoints() {
    // The lambda is called in place, so a loop can fill the vector while the static itself stays
    // const.
    static const std::vector<Point> points = [] {
        // Negative zero has to be written as -0.0, because -0 is an integer expression equal to
        // plain 0 and would lose the sign. Scripts can tell the two apart: `1 / x` is Infinity at
        // {0, 0} and -Infinity at {-0.0, 0}, and NegativeZero asks Object.is about both
        // coordinates.
        std::vector<Point> p = {
            {-2, -2}, {-2, 2},   {2, -2},   {2, 2},       // corners
            {0, 0},   {-0.0, 0}, {0, -0.0}, {-0.0, -0.0}, // zero and negative zero
        };
        // A position stands in the script as text, so its length can move the columns of what
        // follows, and failure texts name columns. Hence the mix of short values such as 2.5,
        // values with no short decimal form such as 1.0 / 3, very small ones such as -1e-12, and
        // -99999.99999999999 right beside -100000.
        const double values[] = {
            0.25,   -3,      1.0 / 3,    -1e-12, 4e-11, 1e-10, -0.04,
            100000, -100000, 12345.6789, -0.5,   0.1,   2.5,   -99999.99999999999,
            1.5,    0.7,     -1.96};
        const std::size_t n = std::size(values);
        // x walks the 17 values in order and y takes steps of seven from index 3: i = 0 gives
        // (0.25, -1e-12), i = 1 gives (-3, -0.5) and i = 2 gives (1.0 / 3, 0.25). As 7 and 17
        // share no factor, y meets every value before any returns. From i = 17 the pairs come
        // round again, so a position is also run after others have changed the globals. Keep n
        // from becoming a multiple of 7: with 14 values, y would only ever be values[3] or
        // values[10].
        for (std::size_t i = 0; i < 50; ++i)
            p.push_back({values[i % n], values[(i * 7 + 3) % n]});
        return p;
    }();
    return points;
}

// Each row is swept once in every form, with a new evaluator each time, so `typeof n ==
// 'undefined'` and `||=` start from nothing. The probe then reads the globals that the sweep left.
// Without a failing point all 101 * 101 = 10201 points must start, which is why a counter raised
// once a point ends at 10201, and `reads`, read twice a point, at 20402. A failure text is
// compared only by its start with the one stated here, but in full between the forms. A row that
// fails needs both its failure start and its failing point.
const std::vector<SideEffectCase>& SideEffectCases() {
    // A failing sweep stops at its point and does not run it again: FailsAtTheFifthPoint leaves n
    // at 5. In SeededRandom the 1223 points before the failure draw twice and the failing one
    // once, so it comes at draw 2447, and a point run twice would move it. In FailsAtAChosenPoint
    // the steps are 0.02 in x and 0.04 in y, so x > 0.5 and y > 1 first hold at index 76 of both,
    // at 0.52 and 1.04. With 76 full lines of 101 and 76 points before it, that is point 7753,
    // whichever axis runs first.
    static const std::vector<SideEffectCase> cases = {
        {"Counter", u"", u"n = (typeof n == 'undefined' ? 0 : n) + 1; n", u"n", u"10201",
         std::nullopt, std::nullopt},
        {"FailsAtTheFifthPoint", u"",
         u"n=(typeof n=='undefined'?0:n)+1; if(n==5) throw new Error('at '+n); n", u"n", u"5",
         u"Error: at 5\n@1:", 5},
        {"FailsAtAChosenCountInTheLibrary",
         u"function check(c) {\n  if (c == 777) throw new TypeError('count ' + c);\n"
         u"  return c;\n}",
         u"count = (globalThis.count | 0) + 1; check(count) * y", u"count", u"777",
         u"TypeError: count 777\ncheck@2:", 777},
        {"SeededRandom",
         u"globalThis.seed ||= 12345;\n"
         u"Math.random = function () { seed = seed * 16807 % 2147483647;"
         u" return seed / 2147483647 }",
         u"if (Math.random() < 0.0003) throw new RangeError('unlucky ' + seed);"
         u" Math.random() * x + y",
         u"seed", u"30903", u"RangeError: unlucky 30903\n@2:", 1224},
        {"ObjectsKeptBetweenPoints", u"",
         u"(globalThis.kept ||= []).push({ x, y }); kept.length * 10 + kept[0].x + kept.at(-1).y",
         u"kept.length", u"10201", std::nullopt, std::nullopt},
        {"ClosuresKeptBetweenPoints", u"var first = x;",
         u"(globalThis.fs ||= []).push(() => [x, first]); fs[0]()[0] + fs.at(-1)()[1] * 1000",
         u"fs.length + ':' + fs[0]()", u"10201:-1,", std::nullopt, std::nullopt, Prepared},
        {"IdentityOfAKeptObject", u"var fresh = { count: 0 }; globalThis.box ||= fresh;",
         u"if (globalThis.seen && seen !== box) throw new Error('a new box'); globalThis.seen = "
         u"box;"
         u" ++box.count",
         u"box.count", u"10201", std::nullopt, std::nullopt},
        {"ClosuresKeptWithoutDeclarations", u"",
         u"(globalThis.fs ||= []).push(() => [x, y]); fs[0]()[0] + fs.at(-1)()[1] * 1000",
         u"fs.length + ':' + fs[0]() + ':' + fs.at(-1)()", u"10201:-1,-2:1,2", std::nullopt,
         std::nullopt},
        {"GetterCountsEveryRead",
         u"globalThis.readCount ||= 0; Object.defineProperty(globalThis, 'reads',"
         u" { get() { return ++readCount }, configurable: true })",
         u"reads + reads * x", u"readCount", u"20402", std::nullopt, std::nullopt},
        {"ThisInANestedFunction", u"",
         u"globalThis.t = (function () { return this })();"
         u" (globalThis.tn = (globalThis.tn | 0) + (t === globalThis)) * y",
         u"tn", u"10201", std::nullopt, std::nullopt},
        {"FailsAtAChosenPoint", u"",
         u"if (x > 0.5 && y > 1)\n  throw new RangeError('at ' + x + ',' + y); x * y", u"typeof x",
         u"undefined", u"RangeError: at 0.52,1.04\n@2:", 76 * 101 + 76 + 1},
        // Numbers reach the cells as their texts would read back.
        {"NumbersOfEveryKind", u"",
         u"[-0, 5e-324, 1e21, 0.1 + 0.2, NaN, -Infinity, 123456789012345680000, x * 1e-7,"
         u" -1e-300 * 1e-300][(globalThis.n = (globalThis.n | 0) + 1) % 9]",
         u"n", u"10201", std::nullopt, std::nullopt},
        {"DeclaresAtEveryPoint", u"", u"let z = x * y; z", u"typeof z", u"undefined", std::nullopt,
         std::nullopt},
    };
    // NumbersOfEveryKind raises n before it picks an element, so the first point gets index 1,
    // 5e-324, and the ninth gets index 0, negative zero. The list must keep nine elements to match
    // `% 9`, or some would never be picked or an index would fall outside it.
    return cases;
}

// Each row becomes a test that runs its library and expression at all of CorpusPoints in every
// way, and compares them with full scripts run in environments of their own. No form or result is
// stated, so a new row needs only a unique name of letters and digits and the two texts. Either
// text may be empty, and a script may fail at every point, as the one with a `throw` in its
// library does.
const std::vector<PathCase>& PathCases() {
    // Each astral character takes two UTF-16 units, so after five of them a count in characters is
    // five behind the place in the text. In the first row the real `var` begins at unit 21 of the
    // expression but at character 16, and unit 16 is where the `var` inside the string begins.
    // Taking one count for the other would find a keyword there all the same, but the wrong one.
    // The second row does this with a comment: the real `var` is at unit 20, and unit 15 is the
    // `var` between the comment marks.
    static const std::vector<PathCase> cases = {
        // A character outside the BMP before a top-level var on its line.
        {"KeywordInAStringAfterAstralCharacters", u"",
         u"\"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\";t=\"var\";var u=1;"
         u"for(;;)break;t"},
        {"KeywordInACommentAfterAstralCharacters", u"",
         u"\"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\";/*var*/var Math=1;"
         u" for(;;)break; 0"},
        {"VarAfterAThrowAndAstralCharacters",
         u"\"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\";"
         u"for (let i = 0; i < 2; i++) t = \"\U0001F600\U0001F600\";"
         u"/*varvarvarvar*/throw \"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
         u"\U0001F600\U0001F600\";/*varvarvarvar*/\"\U0001F600\U0001F600\U0001F600"
         u"\U0001F600\U0001F600\U0001F600\U0001F600\";var u = Math;",
         u""},
        // The scope object of a run is the `this` of a function kept in one of
        // its vars and called by its name alone.
        {"ThisOfAFunctionInAVar", u"var g = function () { return this === globalThis };",
         u"g() + ':' + (function () { return typeof this })()"},
        // Functions declared at the top level: each point's own, never a global.
        {"ThisOfAFunctionDeclaredAtTheTopLevel", u"function own() { return this === globalThis }",
         u"own() + ':' + x"},
        {"FunctionsStayOffTheGlobal", u"function helper(v) { return v * 2 }",
         u"helper(x) + ':' + ('helper' in globalThis) + ':' + typeof globalThis.helper"},
        {"FunctionCalledBeforeItsDeclaration",
         u"var early = later(2); function later(v) { return v + 1 }", u"early + later(x)"},
        {"FunctionDeclaredTwice", u"function twice() { return 1 } function twice() { return 2 }",
         u"twice() + x"},
        {"FunctionAndVarOfOneName", u"var same = 1; function same() { return 2 }",
         u"typeof same + x"},
        {"FunctionReplacedByAPoint", u"function swap() { return 1 }",
         u"var before = swap(); swap = function () { return 2 }; before + swap() + y"},
        {"StrictFunctions", u"'use strict'; function s(v) { return v * y }", u"s(x)"},
        // Functions whose code the text cannot see, called by a name alone,
        // may read the scope object of the run as `this`.
        {"BuiltInCalledByName", u"var g = Object.prototype.toString;", u"g()"},
        {"BuiltInOfTheScopeCalledByName", u"var own = Object.prototype.hasOwnProperty;",
         u"own('x') + ':' + x"},
        {"NewFunctionCalledByName", u"var w = new Function('return this');",
         u"(w() === globalThis) + ':' + y"},
        {"BuiltInTaggingATemplate", u"var tag = Object.prototype.toString;",
         u"for (;;) break; tag`${x}`"},
        {"FunctionReplacedByABuiltIn", u"function f() { return 1 }",
         u"f = Object.prototype.toString; f() + x"},
        // A function declared later and called earlier reads a var before
        // its declaration has run, also through another function.
        {"HoistedFunctionReadsALaterVar",
         u"var r = f(); var a = 1; function f() { return typeof a }", u"r + x"},
        {"HoistedFunctionReadsXBeforeThePrelude", u"var early = g();",
         u"function g() { return typeof x } early + y"},
        {"HoistedFunctionReadsALaterVarThroughAnother",
         u"var r = h(); function h() { return k() } function k() { return typeof a } var a = 1;",
         u"r + x"},
    };
    // The rows on hoisting depend on when a var gets its value. In HoistedFunctionReadsALaterVar,
    // f runs before `a = 1`, so r is 'undefined'; treating a as a constant 1 would give 'number'.
    // FunctionReplacedByAPoint must give 1 + 2 + y at every point, since a replacement that
    // outlived its point would make the next one start from 2.
    return cases;
}
