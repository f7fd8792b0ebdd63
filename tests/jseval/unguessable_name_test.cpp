/*
 * Draws 100 names at each of two lengths and checks the mark, the alphabet of the rest and that no
 * two names are equal.
 */
#include "UnguessableName.h"

#include <gtest/gtest.h>

#include <set>

using JsEvaluator::UnguessableName;

TEST(UnguessableName, IsTheMarkThenRandomLettersAndDigitsOfTheLengthAsked) {
    std::set<std::u16string> seen;
    for (const std::size_t length : {12, 24}) {
        for (int i = 0; i < 100; ++i) {
            const std::u16string name = UnguessableName(u'\u02B0', length);
            ASSERT_EQ(name.size(), length);
            EXPECT_EQ(name[0], u'\u02B0');
            for (const char16_t c : name.substr(1))
                EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                            (c >= u'a' && c <= u'z'));
            seen.insert(name);
        }
    }
    // Both lengths share one set, so a repeated name would leave fewer than 2 * 100.
    EXPECT_EQ(seen.size(), 200u) << "no name comes twice";
}
