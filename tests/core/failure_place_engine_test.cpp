/*
 * Joins a library, an optional sweep prelude and an expression into one script, runs it on the
 * shared evaluator and gives the caught error's description, with the same three pieces, to
 * EDIT_FailurePlace. The answer must match the piece, offset and length worked out from each row's
 * marker, so the script run and the pieces passed have to stay in step.
 */
#include "JsEval.h"
#include "failure_place.h"
#include "narrow_text.h"
#include "script.h"
#include "shared_evaluator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The place the engine names (a call's place is where its statement begins),
// mapped back: the offset where `marker` begins
// in the piece (or its end when the marker is empty), or nothing for a place
// in the text the program adds. A missing name is marked whole.
TEST(FailurePlaceEngineTest, FindsWhereTheEngineStopped) {
    struct Case {
        std::u16string library;
        std::u16string expression;
        bool sweep;
        ScriptPiece piece;
        std::u16string marker;
        // A named row expects the mark to span its marker, other rows a length of 0: `a.b` in `x *
        // 2 + a.b(y)` gives offset 8 and length 3.
        bool named = false;
        // False expects no place: after `function g( {` the parser meets the semicolon that joins
        // the pieces, which belongs to neither.
        bool marked = true;
    };
    const Case cases[] = {
        {u"", u"1+\n2 )", false, ScriptPiece::Expression, u")"},
        {u"", u"'\U0001F600'; zz", false, ScriptPiece::Expression, u"zz", true},
        {u"", u"(", false, ScriptPiece::Expression, u""},
        {u"function f(a) {\r\n  return a + zz;\r\n}", u"f(1)", false, ScriptPiece::Library, u"zz",
         true},
        {u"function g() { return 1 + * 2; }", u"1", false, ScriptPiece::Library, u"*"},
        {u"function g( {", u"1", false, ScriptPiece::Library, u"", false, false},
        {u"const k = 2;\n", u"k * x;\nqq", true, ScriptPiece::Expression, u"qq", true},
        {u"const k = 2;", u"k * x; qq", true, ScriptPiece::Expression, u"qq", true},
        {u"function h() { throw new TypeError('no'); }", u"h()", true, ScriptPiece::Library,
         u"new"},
        {u"", u"2 + undefinedName", false, ScriptPiece::Expression, u"undefinedName", true},
        {u"", u"qq = 1 + q0; let q0 = 2", false, ScriptPiece::Expression, u"q0", true},
        {u"", u"1 + Math.foo(2)", false, ScriptPiece::Expression, u"Math.foo", true},
        {u"const a = {};", u"x * 2 + a.b(y)", true, ScriptPiece::Expression, u"a.b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.library + u";" + c.expression));
        // With both texts empty only the separator and the prelude remain; substr(1) drops the
        // separator, as the script below adds its own.
        const std::u16string prelude =
            c.sweep ? CALC_Script(u"", u"", 0.25, -3).substr(1) : std::u16string();
        const std::u16string script = c.library + u";" + prelude + c.expression;
        std::u16string description;
        try {
            SharedEvaluator().Eval(script);
        } catch (const JsEvaluator::JsError& error) {
            description = error.Description();
        }
        SCOPED_TRACE(Narrow(description));
        const std::u16string& text = c.piece == ScriptPiece::Library ? c.library : c.expression;
        // Offsets count UTF-16 units, so `zz` after the quoted emoji is at 6. The first occurrence
        // counts, so a marker must not appear earlier in its piece.
        const std::size_t offset = c.marker.empty() ? text.size() : text.find(c.marker);
        const std::optional<PiecePlace> expected =
            c.marked ? std::optional(PiecePlace{c.piece, offset, c.named ? c.marker.size() : 0})
                     : std::nullopt;
        EXPECT_EQ(EDIT_FailurePlace(description, {c.library, prelude, c.expression}), expected);
    }
}

} // namespace
