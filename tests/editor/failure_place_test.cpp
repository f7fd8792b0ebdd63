/*
 * Checks how a script failure is located: a line and column are read from the error's description,
 * then mapped to an offset in the library or the expression. Lines and columns count from 1 in the
 * joined script, offsets from 0 in UTF-16 units of one piece. A place in the joining semicolon or
 * the prelude belongs to neither piece and gives nullopt.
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
    EXPECT_EQ(EDIT_DescribedPlace(u"ReferenceError: q is not defined\nf@2:9\ng@1:4\n@1:30"),
              LineColumn({2, 9}));
    // A place inside the message itself does not count; the search begins on the line after it.
    EXPECT_EQ(EDIT_DescribedPlace(u"Error: at @5:5 in the message"), std::nullopt);
    EXPECT_EQ(EDIT_DescribedPlace(u"Error: stopped"), std::nullopt);
    EXPECT_EQ(EDIT_DescribedPlace(u"Error\n... 3 more calls"), std::nullopt);
    // The first f@1:x has no column number, so it is passed over and the next line's place is
    // taken.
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
    // The emoji takes two units but one column, so column 3 of its library is b, at offset 3. A
    // column past the end of its line stops at that end: @2:7 in "a\nbc\nd" gives 4, the offset of
    // the break.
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

} // namespace
