/*
 * Checks completion in two steps: a word is cut from the text before the caret, then turned into
 * the names to offer. The result of EDIT_CompletionWord goes straight into EDIT_CompletionNames
 * with the library and global names, and after "Math." the members of Math are offered instead of
 * those two lists.
 */
#include "completion.h"
#include "narrow_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Names = std::vector<std::u16string>;

TEST(CompletionTest, TheWordBeforeTheCaretAndWhetherItFollowsMath) {
    struct Case {
        std::u16string before;
        std::size_t start;
        std::u16string typed;
        bool afterMath;
    };
    // The start counts UTF-16 units from the beginning: in "1+Math.sq" it is 7, just past the dot.
    // MyMath and a.Math are other objects, so afterMath stays false for them.
    const Case cases[] = {
        {u"", 0, u"", false},          {u"1+Math.sq", 7, u"sq", true},
        {u"Math.", 5, u"", true},      {u"f(MyMath.s", 9, u"s", false},
        {u"a.Math.s", 7, u"s", false}, {u"2*gau", 2, u"gau", false},
        {u"Math", 0, u"Math", false},  {u"x.$v_1", 2, u"$v_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.before));
        const CompletionWord word = EDIT_CompletionWord(c.before);
        EXPECT_EQ(word.start, c.start);
        EXPECT_EQ(word.typed, c.typed);
        EXPECT_EQ(word.afterMath, c.afterMath);
    }
    EXPECT_TRUE(EDIT_EndsInMathDot(u"(Math."));
    EXPECT_FALSE(EDIT_EndsInMathDot(u"NoMath."));
    EXPECT_FALSE(EDIT_EndsInMathDot(u"Math.."));
}

TEST(CompletionTest, OffersNamesThatBeginWithWhatIsTyped) {
    const Names library = {u"gauss", u"", u"Gamma", u"f"};
    const Names globals = {u"r", u"gauss", u"total"};
    struct Case {
        std::u16string before;
        Names names;
    };
    // Names in the typed case come first, so "ga" gives gauss before Gamma and "Ga" the reverse.
    // The empty library name is left out, and gauss, which is in both lists, appears once.
    const Case cases[] = {
        {u"Math.sq", {u"sqrt", u"SQRT1_2", u"SQRT2"}},
        {u"Math.si", {u"sign", u"sin", u"sinh"}},
        {u"Math.p", {u"pow", u"PI"}},
        {u"1+ga", {u"gauss", u"Gamma"}},
        {u"1+Ga", {u"Gamma", u"gauss"}},
        {u"", {u"Gamma", u"Math", u"f", u"gauss", u"r", u"total"}},
        {u"m", {u"Math"}},
        {u"zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.before));
        EXPECT_EQ(EDIT_CompletionNames(EDIT_CompletionWord(c.before), library, globals), c.names);
    }
    EXPECT_EQ(EDIT_CompletionNames(EDIT_CompletionWord(u"Math."), library, globals),
              EDIT_MathMembers());
    EXPECT_EQ(EDIT_MathMembers().size(), 43u);
}
