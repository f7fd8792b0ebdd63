/*
 * Checks stepping through earlier expressions: Older goes back from the newest and Newer comes
 * forward again, ending with the text that was passed to the first Older. Both return nullopt when
 * there is nowhere to go.
 */
#include "recall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Step = std::optional<std::u16string>;

TEST(RecallTest, StepsNewestFirstAndBackToTheTypedText) {
    RecallHistory recall;
    EXPECT_EQ(recall.Older(u"typing"), std::nullopt);
    EXPECT_EQ(recall.Newer(), std::nullopt);
    for (const char16_t* expression : {u"1+1", u"2**10", u"Math.PI"})
        recall.Add(expression);
    EXPECT_EQ(recall.Older(u"typing"), Step(u"Math.PI"));
    EXPECT_EQ(recall.Older(u"Math.PI"), Step(u"2**10"));
    EXPECT_EQ(recall.Older(u"2**10"), Step(u"1+1"));
    EXPECT_EQ(recall.Older(u"1+1"), std::nullopt);
    // The failed step past 1+1 did not move, so the next newer one is 2**10.
    EXPECT_EQ(recall.Newer(), Step(u"2**10"));
    EXPECT_EQ(recall.Newer(), Step(u"Math.PI"));
    EXPECT_EQ(recall.Newer(), Step(u"typing"));
    EXPECT_FALSE(recall.Stepping());
    EXPECT_EQ(recall.Newer(), std::nullopt);
}

TEST(RecallTest, AnEditOrANewExpressionStartsAfresh) {
    RecallHistory recall;
    recall.Add(u"a");
    recall.Add(u"b");
    EXPECT_EQ(recall.Older(u""), Step(u"b"));
    EXPECT_EQ(recall.Older(u"b"), Step(u"a"));
    recall.StopStepping();
    // Stepping starts over at b, the newest, whatever text is passed in.
    EXPECT_EQ(recall.Older(u"a*2"), Step(u"b"));
    recall.Add(u"c");
    EXPECT_FALSE(recall.Stepping());
    EXPECT_EQ(recall.Older(u"new"), Step(u"c"));
    EXPECT_EQ(recall.Newer(), Step(u"new"));
}
