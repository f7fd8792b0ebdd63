/*
 * Runs LIB_Decode8Bit over a table of byte strings and compares the whole text it returns.
 * Together the cases pin one rule: bytes that form valid UTF-8 decode as UTF-8, while a single
 * invalid sequence makes the entire text decode as Windows-1252.
 */
#include "fixtures.h"
#include "text8bit.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using DecodeCase = BytesCase<QString>;

class Decode8Bit : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode8Bit, GivesTheExpectedText) {
    EXPECT_EQ(LIB_Decode8Bit(GetParam().bytes), GetParam().expected);
}

// Cut short, overlong and surrogate sequences count as invalid: ED A0 80 becomes three characters,
// 80 giving the euro sign. The NUL case passes its length, 3, since a bare literal would end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode8Bit,
    testing::Values(
        DecodeCase{"empty", QByteArray(), QString()},
        DecodeCase{"ASCII", "Math.sin(x)", u"Math.sin(x)"_s},
        DecodeCase{"valid UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
                   u"\u00e9\u20ac\U0001F600"_s},
        DecodeCase{"UTF-8 byte-order mark stays", "\xef\xbb\xbfx", u"\ufeffx"_s},
        DecodeCase{"NUL stays", QByteArray("a\0b", 3), QString::fromUtf16(u"a\0b", 3)},
        DecodeCase{"Latin-1 letter", "caf\xe9", u"caf\u00e9"_s},
        DecodeCase{"Windows-1252 punctuation", "\x80\x82\x85\x8a\x91\x92\x93\x94\x96\x97\x99\x9f",
                   u"\u20ac\u201a\u2026\u0160\u2018\u2019\u201c\u201d\u2013\u2014\u2122\u0178"_s},
        DecodeCase{"undefined Windows-1252 bytes keep their code points",
                   "\x81\x8d\x8f\x90\x9d\xe9", u"\u0081\u008d\u008f\u0090\u009d\u00e9"_s},
        DecodeCase{"one invalid byte decodes the whole text as Windows-1252", "\xc3\xa9 \xff",
                   u"\u00c3\u00a9 \u00ff"_s},
        DecodeCase{"UTF-8 cut short at the end", "ab\xc3", u"ab\u00c3"_s},
        DecodeCase{"overlong UTF-8", "\xc0\xaf", u"\u00c0\u00af"_s},
        DecodeCase{"surrogate encoded in UTF-8", "\xed\xa0\x80", u"\u00ed\u00a0\u20ac"_s}));

} // namespace
