#include "fixtures.h"
#include "listfiles.h"
#include "listreader.h"

#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype piece = ListEntryReader::pieceLimit;

QByteArray bytes(const char* text) {
    return QByteArray(text, qsizetype(std::strlen(text)));
}
template <qsizetype N> QByteArray withNul(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}
QByteArray run(qsizetype count, char byte = 'a') {
    return QByteArray(count, byte);
}
QString runText(qsizetype count, char byte = 'a') {
    return QString(count, QChar(byte));
}

using ReadingCase = BytesCase<QStringList>;

class ListReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(ListReading, BytesGiveTheEntries) {
    EXPECT_EQ(LIB_ListEntries(GetParam().bytes), GetParam().expected);
}

// The file is read in chunks; the result must not depend on where they end.
TEST_P(ListReading, FileGivesTheEntriesOrOneEmptyItem) {
    QTemporaryDir folder;
    ASSERT_TRUE(writeFileBytes(folder.filePath(u"L.FNC"_s), GetParam().bytes));
    const QStringList expected =
        GetParam().expected.isEmpty() ? QStringList{QString()} : GetParam().expected;
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "L.FNC"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListReading,
    testing::Values(
        ReadingCase{
            "empty line gives nothing", bytes("sin(x)\n\ncos(x)"), {u"sin(x)"_s, u"cos(x)"_s}},
        ReadingCase{"one character and a line end", bytes("x\n"), {u"x"_s}},
        ReadingCase{"one byte file", bytes("x"), {}}, ReadingCase{"empty file", QByteArray(), {}},
        ReadingCase{"spaces stay", bytes("  x + y \n"), {u"  x + y "_s}},
        ReadingCase{"CR LF reads as LF", bytes("x+y\r\n\r\ncos(x)\r\n"), {u"x+y"_s, u"cos(x)"_s}},
        ReadingCase{"lone CR stays", bytes("a\rb\n\rc"), {u"a\rb"_s, u"\rc"_s}},
        ReadingCase{"CR before CR LF stays", bytes("ab\r\r\n"), {u"ab\r"_s}},
        ReadingCase{"CR at the end stays", bytes("ab\r"), {u"ab\r"_s}},
        ReadingCase{"0x1A ends the file", bytes("a1\nb2\x1a\nc3\n"), {u"a1"_s, u"b2"_s}},
        ReadingCase{"CR before 0x1A stays", bytes("ab\r\x1a\n"), {u"ab\r"_s}},
        ReadingCase{"0x1A first",
                    bytes("\x1a"
                          "abc\n"),
                    {}},
        ReadingCase{"bytes after a NUL are dropped", withNul("ab\0cd\nef\n"), {u"ab"_s, u"ef"_s}},
        ReadingCase{"NUL after one byte gives nothing", withNul("a\0bc\nef\n"), {u"ef"_s}},
        ReadingCase{"NUL first gives nothing", withNul("\0abc\n"), {}},
        ReadingCase{"Windows-1252 line", bytes("caf\xe9\n"), {u"caf\u00e9"_s}},
        ReadingCase{
            "lines decode one by one", bytes("\xc3\xa9\n\xe9\n"), {u"\u00e9"_s, u"\u00e9"_s}},
        ReadingCase{"line of a full piece", run(piece), {runText(piece)}},
        ReadingCase{"one byte over a piece", run(piece + 1), {runText(piece)}},
        ReadingCase{"full piece then LF", run(piece) + '\n', {runText(piece)}},
        ReadingCase{"piece ending in LF", run(piece - 1) + '\n', {runText(piece - 1)}},
        ReadingCase{
            "CR LF counts as one byte of the piece", run(piece - 1) + "\r\n", {runText(piece - 1)}},
        ReadingCase{"two pieces", run(2 * piece), {runText(piece), runText(piece)}},
        ReadingCase{"two pieces and a rest",
                    run(2 * piece + 2, 'b') + "\nz\n",
                    {runText(piece, 'b'), runText(piece, 'b'), u"bb"_s, u"z"_s}},
        ReadingCase{"CR LF across read chunks",
                    run(65535) + "\r\nz\n",
                    {runText(piece), runText(piece), u"aaa"_s, u"z"_s}}));

TEST(ListEntryReader, ChunksSplitAnywhereGiveTheSameEntries) {
    const QByteArray file = withNul("a\r\nb\r\r\n\r\ncc\0d\ne\rf\r\x1ag\n");
    const QStringList whole = LIB_ListEntries(file);
    ASSERT_EQ(whole, (QStringList{u"a"_s, u"b\r"_s, u"cc"_s, u"e\rf\r"_s}));
    for (qsizetype split = 0; split <= file.size(); ++split) {
        ListEntryReader reader;
        reader.feed(QByteArrayView(file).first(split));
        reader.feed(QByteArrayView(file).sliced(split));
        EXPECT_EQ(reader.finish(), whole) << "split at " << split;
    }
}

} // namespace
