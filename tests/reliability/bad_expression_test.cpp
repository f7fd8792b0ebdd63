// Expressions no keyboard should produce, typed into the real window: each
// gives a result or a clean failure, and a failure keeps the typed text.
#include "store.h"
#include "window_fixture.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MIB = qsizetype{1} << 20;

struct BadExpression {
    const char* name; // an identifier
    QString expression;
    // The Simple Mode result; none when the expression fails.
    std::optional<QString> result;
};

void PrintTo(const BadExpression& expression, std::ostream* out) {
    *out << expression.name;
}

// About 1 MiB of text in lines of 64 characters.
QString Lines(const QString& line, qsizetype lines = MIB / 64) {
    return (line + u'\n').repeated(lines);
}

// 1+1+...+0 on one line of 1 MiB, with nowhere for word wrapping to break it.
QString Sum() {
    return u"1+"_s.repeated(MIB / 2) + u'0';
}

class BadExpressionWindow : public WindowTest, public testing::WithParamInterface<BadExpression> {
protected:
    // The text the box holds once typed, which every outcome must keep in front.
    QString Typed() {
        SetText("TXT_IN", GetParam().expression);
        return Text("TXT_IN");
    }

    void ExpectFailureAfter(const QString& typed) const {
        const QString text = Text("TXT_IN");
        EXPECT_TRUE(text.startsWith(typed + u'\n')) << "the typed text stays in front";
        EXPECT_GT(text.size(), typed.size() + 1) << "a description follows";
    }
};

TEST_P(BadExpressionWindow, SimpleModeGivesTheResultOrAFailureAfterTheText) {
    const QString typed = Typed();
    Click("BTN_CALC");
    if (GetParam().result)
        EXPECT_EQ(Text("TXT_IN"), *GetParam().result);
    else
        ExpectFailureAfter(typed);
}

TEST_P(BadExpressionWindow, SweepFillsTheGridOrEndsWithAFailureAfterTheText) {
    SweepMode();
    const QString typed = Typed();
    Click("BTN_CALC");
    if (!GetParam().result) {
        ExpectFailureAfter(typed);
        return;
    }
    EXPECT_EQ(Text("TXT_IN"), typed);
    const double value = GetParam().result->toDouble();
    for (const int i : {0, GRID_SIZE - 1}) {
        EXPECT_EQ(ret_2d[i][i].err, 0) << i;
        EXPECT_EQ(ret_2d[i][i].val, value) << i;
    }
}

const QChar HIGH_SURROGATE(0xD800);
const QChar LOW_SURROGATE(0xDC00);
const QChar NUL(0);

INSTANTIATE_TEST_SUITE_P(
    Expressions, BadExpressionWindow,
    testing::Values(
        BadExpression{"LoneHighSurrogateAsCode", QString(HIGH_SURROGATE), std::nullopt},
        BadExpression{"LoneLowSurrogateAfterCode", u"1+1"_s + LOW_SURROGATE, std::nullopt},
        BadExpression{"LoneLowSurrogateInAString", u"'"_s + LOW_SURROGATE + u"'.length"_s, u"1"_s},
        BadExpression{"ReversedSurrogatesInAString",
                      u"'"_s + LOW_SURROGATE + HIGH_SURROGATE + u"'.length"_s, u"2"_s},
        BadExpression{"NulInAString", u"'a"_s + NUL + u"b'.length"_s, u"3"_s},
        BadExpression{"NulAsCode", u"1+"_s + NUL + u"2"_s, std::nullopt},
        BadExpression{"NulAlone", QString(NUL), std::nullopt},
        BadExpression{"SumOfOneMiB", Sum(), QString::number(MIB / 2)},
        // Line continuations inside a string literal; a template literal
        // would make every point of a sweep compile the whole text again.
        BadExpression{"StringOfOneMiB", u'\'' + Lines(QString(63, u'a') + u'\\') + u"'.length"_s,
                      QString::number(MIB / 64 * 63)},
        BadExpression{"UnknownNamesOfOneMiB", Lines(QString(63, u'a')), std::nullopt},
        BadExpression{"UnclosedCommentOfOneMiB", u"/*"_s + Lines(QString(63, u'*')), std::nullopt}),
    [](const testing::TestParamInfo<BadExpression>& test) { return test.param.name; });

} // namespace
