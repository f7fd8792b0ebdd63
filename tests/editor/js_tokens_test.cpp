/*
 * Checks how a line of JavaScript is split into coloured tokens, and how the state at its end
 * leads into the next line. Show turns tokens into pairs of kind letter and covered text, so that
 * expectations read as text and not as offsets. Plain names and operators yield no token, so "a /
 * b / c" gives an empty list.
 */
#include "js_tokens.h"
#include "narrow_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A token as the text it covers and a letter for its kind.
struct Shown {
    char kind;
    std::u16string text;

    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument lookup and prints a mismatch as, say, n:2 instead of raw
// bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.kind << ':' << Narrow(shown.text);
}

std::vector<Shown> Show(std::u16string_view line, const LineTokens& tokens) {
    // Indexed by the numeric value of the token's kind, so the letters must stay in the enum's
    // order.
    static const char kinds[] = "knstcrv";
    std::vector<Shown> shown;
    for (const Token& token : tokens.tokens)
        shown.push_back({kinds[static_cast<int>(token.kind)],
                         std::u16string(line.substr(token.start, token.length))});
    return shown;
}

TEST(LineTokensTest, ColoursEachKindOfText) {
    struct Case {
        std::u16string line;
        std::vector<Shown> tokens;
    };
    // A slash after a value divides, as in "(a) / 2", while one after "x =" opens a regular
    // expression. Braces inside ${ } are counted, so the one closing {a: 1} does not resume the
    // template.
    const Case cases[] = {
        {u"Math.sqrt(2)", {{'n', u"2"}}},
        {u"const a = 1.5e-3 + .5 + 0x1F + 1_000n;",
         {{'k', u"const"}, {'n', u"1.5e-3"}, {'n', u".5"}, {'n', u"0x1F"}, {'n', u"1_000n"}}},
        {u"return 'it\\'s' + \"q\"", {{'k', u"return"}, {'s', u"'it\\'s'"}, {'s', u"\"q\""}}},
        {u"'open", {{'s', u"'open"}}},
        {u"a // rest /* of */ it", {{'c', u"// rest /* of */ it"}}},
        {u"a /* inner */ + b", {{'c', u"/* inner */"}}},
        {u"s.replace(/a[/]b\\//g, '')", {{'r', u"/a[/]b\\//g"}, {'s', u"''"}}},
        {u"a / b / c", {}},
        {u"(a) / 2 / (b)", {{'n', u"2"}}},
        {u"x = /=/.test(s)", {{'r', u"/=/"}}},
        {u"f(1) / 2 + g / x", {{'n', u"1"}, {'n', u"2"}}},
        {u"`a ${b + `c${1}`} d` / 2",
         {{'t', u"`a ${"}, {'t', u"`c${"}, {'n', u"1"}, {'t', u"}`"}, {'t', u"} d`"}, {'n', u"2"}}},
        {u"`{${ {a: 1}.a }}`", {{'t', u"`{${"}, {'n', u"1"}, {'t', u"}}`"}}},
        {u"this / 2; typeof /x/", {{'k', u"this"}, {'n', u"2"}, {'k', u"typeof"}, {'r', u"/x/"}}},
        {u"o.new + o.for", {}},
        {u"instanceof in if", {{'k', u"instanceof"}, {'k', u"in"}, {'k', u"if"}}},
        {u"iff classic", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.line));
        const LineTokens tokens = EDIT_LineTokens(c.line, 0, false);
        EXPECT_EQ(Show(c.line, tokens), c.tokens);
        // Even the unclosed 'open ends in state 0: a string does not run on into the next line.
        EXPECT_EQ(tokens.end, 0);
    }
}

TEST(LineTokensTest, SweepVariablesAreXAndYOnlyInSweepsAndNotAsProperties) {
    const std::u16string line = u"x*y + p.x + xy + p?.y";
    EXPECT_EQ(Show(line, EDIT_LineTokens(line, 0, true)),
              (std::vector<Shown>{{'v', u"x"}, {'v', u"y"}}));
    EXPECT_TRUE(EDIT_LineTokens(line, 0, false).tokens.empty());
}

TEST(LineTokensTest, CommentsAndTemplatesGoOnOverLines) {
    // The fifth line leaves two braces open. In the sixth the first } closes the object and the
    // second returns to the template, giving the token "} c".
    const std::vector<std::u16string> lines = {
        u"a /* one", u"two", u"three */ 1", u"s = `a", u"b ${ f({", u"k: 2}) } c", u"d` + 3",
    };
    const std::vector<std::vector<Shown>> expected = {
        {{'c', u"/* one"}},
        {{'c', u"two"}},
        {{'c', u"three */"}, {'n', u"1"}},
        {{'t', u"`a"}},
        {{'t', u"b ${"}},
        {{'n', u"2"}, {'t', u"} c"}},
        {{'t', u"d`"}, {'n', u"3"}},
    };
    LineState state = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(Narrow(lines[i]));
        const LineTokens tokens = EDIT_LineTokens(lines[i], state, false);
        EXPECT_EQ(Show(lines[i], tokens), expected[i]);
        state = tokens.end;
    }
    EXPECT_EQ(state, 0);
}

TEST(LineTokensTest, TokensStayInsideTheLine) {
    for (const std::u16string line : {u"'\\", u"`\\", u"/[", u"1e", u"0x", u"/*", u"`${", u"\\"}) {
        SCOPED_TRACE(Narrow(line));
        for (const LineState state : {0, 1, 2, 6}) {
            // The loop binds to a member of the returned temporary, which keeps the whole result
            // alive until the loop ends.
            for (const Token& token : EDIT_LineTokens(line, state, true).tokens)
                EXPECT_LE(token.start + token.length, line.size());
        }
    }
}

} // namespace
