#include "locale_fixture.h"
#include "view_csv.h"

#include <gtest/gtest.h>

// Every kind of point in its field: numbers in full in the "C" locale
// whatever the process's, texts quoted with their quotes doubled and their
// line breaks kept, as UTF-8; failed and missing points empty.
class ViewCsvTest : public ProcessLocaleTest {};

TEST_P(ViewCsvTest, WritesEveryKindOfPoint) {
    const ViewJob job{
        .left = -0.5, .right = 1e-300, .bottom = 0, .top = 2.5, .width = 3, .height = 2};
    ViewPoints points(3, 2);
    const double third = 1.0 / 3;
    points.Add({{0, 0}, PointState::Value, third, third, {}});
    points.Add({{1, 0}, PointState::NotANumber, 0, 0, u"say \"hi\", then\n\U0001F600 \xD800"});
    points.Add({{2, 0}, PointState::Failed, 0, 0, u"RangeError: far"});
    points.Add({{0, 1}, PointState::Value, -2e20, -2e20, {}});
    // (1, 1) and (2, 1) are not computed.
    EXPECT_EQ(CALC_ViewCsv(points, job),
              ",-0.5,-0.25,1e-300\n"
              "2.5,0.33333333333333331,\"say \"\"hi\"\", then\n\xF0\x9F\x98\x80 \xEF\xBF\xBD\",\n"
              "0,-2e+020,,\n");
}

INSTANTIATE_TEST_SUITE_P(Locales, ViewCsvTest, PROCESS_LOCALES, LocaleTestName);
