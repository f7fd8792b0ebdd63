/*
 * Checks how the text of a script error is turned into a spot in the script's source. The first
 * test reads a line and column out of the text; the other two pass such text with the three source
 * pieces to EDIT_FailurePlace and compare the piece, the offset and, where a name is marked, its
 * length. Places are counted over the pieces joined as library, semicolon, prelude and expression,
 * so the expected values hold only for that joining.
 */
#include "failure_place.h"
#include "narrow_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Place = std::optional<PiecePlace>;
constexpr auto LIB = ScriptPiece::Library;
constexpr auto EXPR = ScriptPiece::Expression;

TEST(FailurePlaceTest, TheFirstPlaceAfterTheMessageIsTheOneNamed) {
    using LineColumn = std::optional<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(EDIT_DescribedPlace(u"SyntaxError: missing ) in parenthetical\n@3:11"),
              LineColumn({3, 11}));
    // The frames below the message are read in order and the first one wins, so 2:9 is taken over
    // the later 1:4 and 1:30.
    EXPECT_EQ(EDIT_DescribedPlace(u"ReferenceError: q is not defined\nf@2:9\ng@1:4\n@1:30"),
              LineColumn({2, 9}));
    // A place inside the message itself is not a frame, so 5:5 is passed over.
    EXPECT_EQ(EDIT_DescribedPlace(u"Error: at @5:5 in the message"), std::nullopt);
    EXPECT_EQ(EDIT_DescribedPlace(u"Error: stopped"), std::nullopt);
    EXPECT_EQ(EDIT_DescribedPlace(u"Error\n... 3 more calls"), std::nullopt);
    // A malformed frame does not end the search: the column in f@1:x is no number, so the next
    // frame gives 1:12.
    EXPECT_EQ(EDIT_DescribedPlace(u"InternalError: too much recursion\nf@1:x\nf@1:12"),
              LineColumn({1, 12}));
}

// Places named by hand, counted in "library;prelude expression".
TEST(FailurePlaceTest, MapsThePlaceBackToTheLibraryOrTheExpression) {
    struct Case {
        std::u16string place;
        std::u16string library;
        std::u16string prelude;
        std::u16string expression;
        Place expected;
    };
    const std::u16string prelude = u"var x=1.0000000000; var y=2.0000000000;";
    const Case cases[] = {
        {u"@1:1", u"", u"", u"abc", std::nullopt}, // the ";"
        {u"@1:2", u"", u"", u"abc", PiecePlace{EXPR, 0}},
        {u"@1:4", u"", u"", u"abc", PiecePlace{EXPR, 2}},
        {u"@1:9", u"", u"", u"abc", PiecePlace{EXPR, 3}}, // past the end
        {u"@4:1", u"", u"", u"abc", PiecePlace{EXPR, 3}}, // below the last line
        {u"@2:2", u"", u"", u"a\nbc\nd", PiecePlace{EXPR, 3}},
        {u"@2:7", u"", u"", u"a\nbc\nd", PiecePlace{EXPR, 4}},  // the end of line 2
        {u"@2:1", u"f(\r\n  g", u"", u"1", PiecePlace{LIB, 4}}, // CR LF is one break
        {u"@1:3", u"f(\r\n  g", u"", u"1", PiecePlace{LIB, 2}}, // the end of line 1
        {u"@3:2", u"a\rb\u2028c", u"", u"1", std::nullopt},
        {u"@3:3", u"a\rb\u2028c", u"", u"1", PiecePlace{EXPR, 0}},
        {u"@1:3", u"\U0001F600ab", u"", u"1", PiecePlace{LIB, 3}}, // a column is a code point
        {u"@2:1", u"f\n", prelude, u"x+1", std::nullopt},
        {u"@2:40", u"f\n", prelude, u"x+1", std::nullopt},
        {u"@2:41", u"f\n", prelude, u"x+1", PiecePlace{EXPR, 0}},
        {u"@3:2", u"f\n", prelude, u"x\n+1", PiecePlace{EXPR, 3}},
        {u"@1:1", u"f\n", prelude, u"x+1", PiecePlace{LIB, 0}},
        {u"@1:2", u"f\n", prelude, u"x+1", PiecePlace{LIB, 1}},
        {u"@0:1", u"f\n", prelude, u"x+1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.place + u" in " + c.library + u";" + c.prelude + c.expression));
        EXPECT_EQ(EDIT_FailurePlace(u"Error: e\n" + c.place, {c.library, c.prelude, c.expression}),
                  c.expected);
    }
}

// The engine names a statement's start where a name in it is missing.
TEST(FailurePlaceTest, MarksTheNameTheDescriptionSaysIsMissing) {
    struct Case {
        std::u16string description;
        std::u16string place;
        std::u16string library;
        std::u16string expression;
        Place expected;
    };
    const std::u16string notDefined = u"ReferenceError: q is not defined";
    // The third number is the length marked. A name matches only as a whole identifier that is not
    // a property: "qq + q1 + q" gives 10, and "Math.q + a ?. q + q" gives 18. Spread dots are no
    // member access, so "f(...q)" gives 5. With no match the bare place stays.
    const Case cases[] = {
        {u"ReferenceError: undefinedName is not defined", u"@1:2", u"", u"2 + undefinedName",
         PiecePlace{EXPR, 4, 13}},
        {notDefined, u"@1:2", u"", u"qq + q1 + q", PiecePlace{EXPR, 10, 1}},
        {notDefined, u"@1:2", u"", u"Math.q + a ?. q + q", PiecePlace{EXPR, 18, 1}},
        {notDefined, u"@1:2", u"", u"f(...q)", PiecePlace{EXPR, 5, 1}},
        {notDefined, u"@1:2", u"", u"'q' + /* q */ `q${q}`", PiecePlace{EXPR, 18, 1}},
        // Only on the place's line, and not before the place.
        {notDefined, u"@1:2", u"", u"1 +\nq", PiecePlace{EXPR, 0}},
        {notDefined, u"@1:5", u"", u"q; r", PiecePlace{EXPR, 3}},
        {notDefined, u"@2:3", u"var s = `\nq ${q}`\r\n + q", u"1", PiecePlace{LIB, 14, 1}},
        {u"ReferenceError: can't access lexical declaration 'k' before initialization", u"@1:2",
         u"", u"k0 + k; let k = 1", PiecePlace{EXPR, 5, 1}},
        // A member called is named where its property is.
        {u"TypeError: Math.foo is not a function", u"@1:11", u"", u"1 + Math.foo(2)",
         PiecePlace{EXPR, 4, 8}},
        {u"TypeError: a.b is not a function", u"@1:12", u"", u"x.a.b + a.b()",
         PiecePlace{EXPR, 8, 3}},
        {u"TypeError: \"ab\".foo is not a function", u"@1:7", u"", u"\"ab\".foo()",
         PiecePlace{EXPR, 0, 8}},
        {u"TypeError: Math.max(...) is not a function", u"@1:13", u"", u"Math.max(1)(2)",
         PiecePlace{EXPR, 11}},
        // Words the engine does not use.
        {u"Error: q is not defined", u"@1:2", u"", u"1 + q", PiecePlace{EXPR, 0}},
        {u"ReferenceError:  is not defined", u"@1:2", u"", u"1 + q", PiecePlace{EXPR, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            Narrow(c.description + u" " + c.place + u" in " + c.library + u";" + c.expression));
        EXPECT_EQ(
            EDIT_FailurePlace(c.description + u"\n" + c.place, {c.library, u"", c.expression}),
            c.expected);
    }
}

} // namespace
