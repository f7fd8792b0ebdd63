// Scripts that never end, eat memory or recurse without bound, through the
// real window with small limits: each ends in a failure after the typed text,
// and the next Calc works.
#include "grid.h"
#include "store.h"
#include "window_fixture.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono_literals;
constexpr std::size_t MIB = std::size_t{1} << 20;

struct Runaway {
    const char* name; // an identifier
    QString expression;
    // Small enough to stop it soon; the limit that must not stop it is large.
    JsEvaluator::Limits limits;
    QString failure; // the first line of the description
};

void PrintTo(const Runaway& runaway, std::ostream* out) {
    *out << runaway.name;
}

class RunawayWindow : public WindowTest,
                      public testing::WithParamInterface<std::tuple<Runaway, bool>> {
protected:
    MIRTAL::MyForm::EvaluatorFactory MakeEvaluator() const override {
        return [this] {
            auto eval = MIRTAL::MyForm::NewEvaluator();
            eval->SetLimits(Case().limits);
            return eval;
        };
    }

    const Runaway& Case() const { return std::get<0>(GetParam()); }
    bool Simple() const { return std::get<1>(GetParam()); }
};

TEST_P(RunawayWindow, FailsAfterTheTypedTextAndTheNextCalcWorks) {
    if (!Simple())
        SweepMode();
    Calc(Case().expression);
    const QStringList lines = Text("TXT_IN").split(u'\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], Case().expression);
    EXPECT_EQ(lines[1], Case().failure);
    // The failure line, at most 20 calls and one line counting the rest.
    EXPECT_LE(lines.size(), 1 + 1 + 20 + 1);
    if (lines.size() == 23) {
        EXPECT_TRUE(QRegularExpression(u"^\\.\\.\\. (at least )?\\d+ more calls$"_s)
                        .match(lines.back())
                        .hasMatch())
            << qPrintable(lines.back());
    }

    if (Simple()) {
        Calc(u"6*7"_s);
        EXPECT_EQ(Text("TXT_IN"), u"42"_s);
    } else {
        Calc(u"x+y"_s);
        EXPECT_EQ(Text("TXT_IN"), u"x+y"_s);
        EXPECT_EQ(ret_2d[GRID_SIZE - 1][GRID_SIZE - 1].err, 0);
        EXPECT_EQ(ret_2d[GRID_SIZE - 1][GRID_SIZE - 1].val, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RunawayWindow,
    testing::Combine(
        testing::Values(Runaway{"EndlessLoop",
                                u"while(true){}"_s,
                                {1s, 2048 * MIB},
                                u"Error: evaluation stopped after 1 s"_s},
                        Runaway{"AllocationLoop",
                                u"var a=[]; for(;;) a.push(new Array(1e6).fill(1))"_s,
                                {60s, 64 * MIB},
                                u"Error: evaluation stopped: more than 64 MiB of memory"_s},
                        Runaway{"RunawayRecursion",
                                u"function f(n){return f(n+1)+1} f(0)"_s,
                                {1s, 64 * MIB},
                                u"InternalError: too much recursion"_s}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<Runaway, bool>>& test) {
        return std::string(std::get<0>(test.param).name) +
               (std::get<1>(test.param) ? "InSimpleMode" : "InASweep");
    });

} // namespace
