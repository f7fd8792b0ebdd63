#include "export.h"

#include "grid.h"
#include "store.h"

#include <QList>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int LINE_COUNT = GRID_SIZE + 2;

// The grid of the worked example: x and y from -1 to 1, the row holding x*x.
// plot differs from val everywhere, as it does with folding on.
class ExportText : public testing::Test {
protected:
    void SetUp() override {
        // The grid comes first, since the loop computes its values from the positions in pos_xy.
        CALC_SetGrid(-1, 1, -1, 1);
        for (int k = 0; k < GRID_SIZE; ++k) {
            const double x = pos_xy[k].x;
            ret_1d[k] = {0, x * x, 0.25};
        }
    }

    // The file's lines without their CR LF; fails the test unless every line,
    // the last included, ends with CR LF.
    static QList<QByteArray> Lines(const QByteArray& text) {
        EXPECT_TRUE(text.endsWith("\r\n"));
        QList<QByteArray> lines = text.split('\n');
        // The split leaves an empty piece after the last line feed: "a\r\nb\r\n" gives "a\r",
        // "b\r" and "".
        lines.removeLast();
        for (QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
            line.chop(1);
        }
        return lines;
    }
};

TEST_F(ExportText, ReproducesTheWorkedExample) {
    const QList<QByteArray> lines = Lines(EXP_ExportText(0, 50));
    ASSERT_EQ(lines.size(), LINE_COUNT);
    EXPECT_EQ(lines[0], "// y : 0.00000000");
    EXPECT_EQ(lines[1], "// data,\t// ,x");
    EXPECT_EQ(lines[2], "1,\t// ,-1.00000000");
    // Point 1 has x = -1 + 0.02 = -0.98, and its square is 0.9604.
    EXPECT_EQ(lines[3], "0.9604,\t// ,-0.98000000");
    EXPECT_EQ(lines[4], "0.9216,\t// ,-0.96000000");
    EXPECT_EQ(lines[102], "1,\t// ,1.00000000");
}

TEST_F(ExportText, IsPlainAsciiWithNoStrayLineBreaks) {
    const QByteArray text = EXP_ExportText(1, 50);
    for (char c : text)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    // Equal counts of pairs, CRs and LFs mean that no CR or LF stands outside a pair.
    EXPECT_EQ(text.count("\r\n"), LINE_COUNT);
    EXPECT_EQ(text.count('\r'), LINE_COUNT);
    EXPECT_EQ(text.count('\n'), LINE_COUNT);
}

struct FormatCase {
    int formatIndex;
    double value;
    const char* field;
};

class ExportFormat : public ExportText, public testing::WithParamInterface<FormatCase> {};

// The x column stays "%.8f" whatever the value's format.
TEST_P(ExportFormat, WritesTheValueFieldInTheSelectedFormat) {
    const FormatCase& c = GetParam();
    ret_1d[0].val = c.value;
    const QList<QByteArray> lines = Lines(EXP_ExportText(c.formatIndex, 50));
    ASSERT_EQ(lines.size(), LINE_COUNT);
    EXPECT_EQ(lines[2].toStdString(), std::string(c.field) + ",\t// ,-1.00000000");
}

// The cases pin the forms a plain printf may not give: exponents of three digits, halves rounded
// away from zero (2.5 gives 3, -2.5 gives -3) and -1 in hexadecimal as 64 bits of two's
// complement. 12.5 is 1.5625 * 8, hence 0x1.9 with p+3.
INSTANTIATE_TEST_SUITE_P(
    AllFormats, ExportFormat,
    testing::Values(FormatCase{0, 12.5, "12.5"}, FormatCase{0, 1e9, "1e+009"},
                    FormatCase{1, -2.5, "-2.50000000"}, FormatCase{2, 12.5, "1.25000000e+001"},
                    FormatCase{2, 1.0 / 3, "3.33333333e-001"},
                    FormatCase{3, 12.5, "0x1.90000000p+3"}, FormatCase{4, 2.5, "3"},
                    FormatCase{4, -2.5, "-3"}, FormatCase{5, 255, "0xff"},
                    FormatCase{5, -1, "0xffffffffffffffff"}, FormatCase{6, 8, "10"}));

TEST_F(ExportText, WritesTheChosenRowsY) {
    for (const auto& [row, y] :
         {std::pair{0, "-1.00000000"}, std::pair{75, "0.50000000"}, std::pair{100, "1.00000000"}}) {
        const QList<QByteArray> lines = Lines(EXP_ExportText(0, row));
        ASSERT_EQ(lines.size(), LINE_COUNT);
        EXPECT_EQ(lines[0].toStdString(), std::string("// y : ") + y);
    }
}

// Cells without a valid result are written from val like any other.
TEST_F(ExportText, WritesInvalidCellsFromTheirValue) {
    CALC_Reset(ret_1d);
    ret_1d[3] = {1, 0.0, 0.0};
    const QList<QByteArray> lines = Lines(EXP_ExportText(0, 50));
    ASSERT_EQ(lines.size(), LINE_COUNT);
    EXPECT_EQ(lines[2], "7.7486042e-304,\t// ,-1.00000000");
    EXPECT_EQ(lines[5], "0,\t// ,-0.94000000");
}

TEST_F(ExportText, WritesPointsInACommaDecimalLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    const QList<QByteArray> lines = Lines(EXP_ExportText(1, 75));
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // locale to later tests.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(lines.size(), LINE_COUNT);
    EXPECT_EQ(lines[0], "// y : 0.50000000");
    EXPECT_EQ(lines[3], "0.96040000,\t// ,-0.98000000");
}

} // namespace
