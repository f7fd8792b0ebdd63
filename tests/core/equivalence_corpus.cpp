#include "equivalence_corpus.h"

const std::vector<Piece>& CorpusLibraries() {
    static const std::vector<Piece> libraries = {
        {"Empty", u""},
        {"Function", u"function f(a){return a*a}", false, {u"f(x)+y"}},
        {"LexicalDeclarations",
         u"const G = 9.81; let k = 2; class P { constructor(v) { this.v = v } }",
         false,
         {u"G*x + k*y + new P(x).v", u"typeof P + typeof G"}},
        {"DeclaresXAndY",
         u"var x = 42; var y = 'library'; var early = x + y",
         false,
         {u"early + ':' + x + ':' + y"}},
        {"ReadsXBeforeThePrelude", u"var seen = [typeof x, x, y].join()", false, {u"seen"}},
        {"This",
         u"var self = this; this.extra = typeof x",
         false,
         {u"[self === this, Object.keys(this).join(), this.extra].join(' ')",
          u"Object.getOwnPropertyNames(this).join()"}},
        {"Eval",
         u"eval('var fromEval = 3'); function viaEval() { return eval('x + y') }",
         false,
         {u"fromEval + viaEval()", u"eval('let q = x; q * 2')"}},
        {"Arguments",
         u"function count() { return arguments.length + ':' + arguments[0] }",
         false,
         {u"count(x, y)", u"typeof arguments"}},
        {"CallsAFunctionOfTheExpression",
         u"var early = typeof later === 'function' ? later(2) : 'none';"
         u" function callsLater() { return later(x) }",
         false,
         {u"function later(v) { return v * 3 }; early + ':' + callsLater()"}},
        {"GetterOnGlobalThis",
         u"Object.defineProperty(globalThis, 'gx',"
         u" { get() { return typeof x + ':' + x }, configurable: true })",
         false,
         {u"gx"}},
        {"AccessorForX",
         u"Object.defineProperty(this, 'x',"
         u" { get() { return 7 }, set(v) { this.stored = v }, configurable: true })",
         false,
         {u"x + ':' + this.stored"}},
        {"ThrowingSetterForY",
         u"Object.defineProperty(this, 'y',"
         u" { set(v) { if (v < 0) throw new RangeError('y below zero') }, configurable: true })",
         false,
         {u"typeof y"}},
        {"GlobalY",
         u"Object.defineProperty(globalThis, 'y',"
         u" { value: 'global y', writable: false, configurable: true })",
         false,
         {u"y + ':' + globalThis.y"}},
        {"GlobalStateAcrossPoints",
         u"var previous = typeof last === 'undefined' ? 'none' : last",
         false,
         {u"last = x; previous + '>' + x"}},
        {"EndsInAnOpenIf", u"if (x === undefined)"},
        {"EndsInALabel", u"label:"},
        {"ThrowsAtChosenPoints",
         u"function thrower(v) { if (v < 0) throw new RangeError('negative ' + v);"
         u" return Math.sqrt(v) }",
         false,
         {u"thrower(x) + thrower(y)"}},
        {"Strict",
         u"'use strict'; var strictThis = (function () { return this })()",
         false,
         {u"strictThis === undefined", u"undeclared = x"}},
        {"LineBreaks", u"var big = 1e21,\n  tiny = 1e-7\n", false, {u"[big * x, tiny * y].join()"}},

        {"EndsInALineComment", u"var a = 1 // a note", true},
        {"EndsInAnOpenBlockComment", u"var c = 1 /* open", true, {u"closed */ + 2; c + x"}},
        {"EndsInAnOpenString", u"var s = 'open", true, {u"closed'; s + x"}},
        {"EndsInAnOpenTemplate", u"var t = `open ${", true, {u"x}`; t"}},
        {"EndsInAnOpenRegExp", u"var r = /open", true, {u"/; r.source + x"}},
        {"EndsInAnHtmlComment", u"var h = 1 <!-- old browsers", true},
        {"EndsInAnOpenParenthesis", u"var p = (1", true, {u"); p + x"}},
        {"EndsInAnOperator", u"var q = 1 +", true},
        {"EndsInDo", u"do", true},
        {"ReadsStack", u"var where = new Error().stack", true},
        {"ReadsLineNumber", u"var line = new Error().lineNumber", true},
        {"ReadsColumnNumber", u"var column = new Error().columnNumber", true},
        {"TaggedTemplate", u"function tag(s) { return s } var strings = tag`a${1}b`", true},
    };
    return libraries;
}

const std::vector<Piece>& CorpusExpressions() {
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
        {"DeclaresAFunction",
         u"function g2(v) { return v + 1 }; g2(x) + (typeof f === 'function' ? f(y) : 0)"},
        {"Declarations", u"let z = x; const w = y; class Q {}; z + w + typeof Q"},
        {"ThisProperties", u"this.x + ':' + typeof this.y"},
        {"Eval", u"eval('x') + eval('y')"},
        {"TopLevelArguments", u"arguments"},
        {"AssignsXAndY", u"x = x * 2; y = 'changed'; [x, y].join()"},
        {"ReadsStack", u"new Error('e').stack", true},
        {"ReadsLineNumber", u"(function () { try { null.p } catch (e) { return e.lineNumber } })()",
         true},
        {"Template", u"`${x}`", true},
        {"SyntaxError", u"1+)", true},
        {"RedeclaresX", u"let x = 1; x", true},
        {"ClosesAComment", u"*/ x", true},
    };
    return expressions;
}

const std::vector<Point>& CorpusPoints() {
    static const std::vector<Point> points = [] {
        std::vector<Point> p = {
            {-2, -2}, {-2, 2},   {2, -2},   {2, 2},       // corners
            {0, 0},   {-0.0, 0}, {0, -0.0}, {-0.0, -0.0}, // zero and negative zero
        };
        const double values[] = {
            0.25,   -3,      1.0 / 3,    -1e-12, 4e-11, 1e-10, -0.04,
            100000, -100000, 12345.6789, -0.5,   0.1,   2.5,   -99999.99999999999,
            1.5,    0.7,     -1.96};
        const std::size_t n = std::size(values);
        for (std::size_t i = 0; i < 50; ++i)
            p.push_back({values[i % n], values[(i * 7 + 3) % n]});
        return p;
    }();
    return points;
}

const std::vector<SideEffectCase>& SideEffectCases() {
    static const std::vector<SideEffectCase> cases = {
        {"Counter", u"", u"n = (typeof n == 'undefined' ? 0 : n) + 1; n", u"n", u"10201",
         std::nullopt, std::nullopt},
        {"FailsAtTheFifthPoint", u"",
         u"n=(typeof n=='undefined'?0:n)+1; if(n==5) throw new Error('at '+n); n", u"n", u"5",
         u"\nError: at 5\n@1:", 5},
        {"FailsAtAChosenCountInTheLibrary",
         u"function check(c) {\n  if (c == 777) throw new TypeError('count ' + c);\n"
         u"  return c;\n}",
         u"count = (globalThis.count | 0) + 1; check(count) * y", u"count", u"777",
         u"\nTypeError: count 777\ncheck@2:", 777},
        {"SeededRandom",
         u"globalThis.seed ||= 12345;\n"
         u"Math.random = function () { seed = seed * 16807 % 2147483647;"
         u" return seed / 2147483647 }",
         u"if (Math.random() < 0.0003) throw new RangeError('unlucky ' + seed);"
         u" Math.random() * x + y",
         u"seed", u"30903", u"\nRangeError: unlucky 30903\n@2:", 1224},
        {"ObjectsKeptBetweenPoints", u"",
         u"(globalThis.kept ||= []).push({ x, y }); kept.length * 10 + kept[0].x + kept.at(-1).y",
         u"kept.length", u"10201", std::nullopt, std::nullopt},
        {"ClosuresKeptBetweenPoints", u"var first = x;",
         u"(globalThis.fs ||= []).push(() => [x, first]); fs[0]()[0] + fs.at(-1)()[1] * 1000",
         u"fs.length + ':' + fs[0]()", u"10201:-1,", std::nullopt, std::nullopt},
        {"IdentityOfAKeptObject", u"globalThis.box ||= { count: 0 };",
         u"if (globalThis.seen && seen !== box) throw new Error('a new box'); globalThis.seen = "
         u"box;"
         u" ++box.count",
         u"box.count", u"10201", std::nullopt, std::nullopt},
    };
    return cases;
}
