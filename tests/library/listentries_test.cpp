/*
 * Checks how raw bytes become list entries. One table of bytes and expected entries runs twice,
 * straight through LIB_ListEntries and from a file through LIB_FunctionItems, and the two must
 * agree except where there is no entry. The last test feeds ListEntryReader the same bytes in two
 * parts and takes the entries from Finish, after both.
 */
#include "fixtures.h"
#include "listfiles.h"
#include "listreader.h"

#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype PIECE = ListEntryReader::PIECE_LIMIT;

// Stops at the first NUL, so bytes with a NUL inside need WithNul.
QByteArray Bytes(const char* text) {
    return QByteArray(text, qsizetype(std::strlen(text)));
}
// N also counts the NUL that ends the literal; N - 1 drops that one and keeps those inside.
template <qsizetype N> QByteArray WithNul(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}
QByteArray Run(qsizetype count, char byte = 'a') {
    return QByteArray(count, byte);
}
QString RunText(qsizetype count, char byte = 'a') {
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
    ASSERT_TRUE(WriteFileBytes(folder.filePath(u"L.FNC"_s), GetParam().bytes));
    // Where LIB_ListEntries gives an empty list, the way through a file gives one empty item.
    const QStringList expected =
        GetParam().expected.isEmpty() ? QStringList{QString()} : GetParam().expected;
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "L.FNC"), expected);
}

// A last entry of one byte counts only with its line end: x alone gives nothing, and so does the
// byte left over after a full piece. In the chunk case the CR is byte 65536 and the LF the next,
// so a 64 KiB boundary falls between them; the 65535 bytes before make two pieces of 32766 and a
// rest of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListReading,
    testing::Values(
        ReadingCase{
            "empty line gives nothing", Bytes("sin(x)\n\ncos(x)"), {u"sin(x)"_s, u"cos(x)"_s}},
        ReadingCase{"one character and a line end", Bytes("x\n"), {u"x"_s}},
        ReadingCase{"one byte file", Bytes("x"), {}}, ReadingCase{"empty file", QByteArray(), {}},
        ReadingCase{"spaces stay", Bytes("  x + y \n"), {u"  x + y "_s}},
        ReadingCase{"CR LF reads as LF", Bytes("x+y\r\n\r\ncos(x)\r\n"), {u"x+y"_s, u"cos(x)"_s}},
        ReadingCase{"lone CR stays", Bytes("a\rb\n\rc"), {u"a\rb"_s, u"\rc"_s}},
        ReadingCase{"CR before CR LF stays", Bytes("ab\r\r\n"), {u"ab\r"_s}},
        ReadingCase{"CR at the end stays", Bytes("ab\r"), {u"ab\r"_s}},
        ReadingCase{"0x1A ends the file", Bytes("a1\nb2\x1a\nc3\n"), {u"a1"_s, u"b2"_s}},
        ReadingCase{"CR before 0x1A stays", Bytes("ab\r\x1a\n"), {u"ab\r"_s}},
        ReadingCase{"0x1A first",
                    Bytes("\x1a"
                          "abc\n"),
                    {}},
        ReadingCase{"bytes after a NUL are dropped", WithNul("ab\0cd\nef\n"), {u"ab"_s, u"ef"_s}},
        ReadingCase{"NUL after one byte gives nothing", WithNul("a\0bc\nef\n"), {u"ef"_s}},
        ReadingCase{"NUL first gives nothing", WithNul("\0abc\n"), {}},
        ReadingCase{"Windows-1252 line", Bytes("caf\xe9\n"), {u"caf\u00e9"_s}},
        ReadingCase{
            "lines decode one by one", Bytes("\xc3\xa9\n\xe9\n"), {u"\u00e9"_s, u"\u00e9"_s}},
        ReadingCase{"line of a full piece", Run(PIECE), {RunText(PIECE)}},
        ReadingCase{"one byte over a piece", Run(PIECE + 1), {RunText(PIECE)}},
        ReadingCase{"full piece then LF", Run(PIECE) + '\n', {RunText(PIECE)}},
        ReadingCase{"piece ending in LF", Run(PIECE - 1) + '\n', {RunText(PIECE - 1)}},
        ReadingCase{
            "CR LF counts as one byte of the piece", Run(PIECE - 1) + "\r\n", {RunText(PIECE - 1)}},
        ReadingCase{"two pieces", Run(2 * PIECE), {RunText(PIECE), RunText(PIECE)}},
        ReadingCase{"two pieces and a rest",
                    Run(2 * PIECE + 2, 'b') + "\nz\n",
                    {RunText(PIECE, 'b'), RunText(PIECE, 'b'), u"bb"_s, u"z"_s}},
        ReadingCase{"CR LF across read chunks",
                    Run(65535) + "\r\nz\n",
                    {RunText(PIECE), RunText(PIECE), u"aaa"_s, u"z"_s}}));

TEST(ListEntryReader, ChunksSplitAnywhereGiveTheSameEntries) {
    // By line: a; b with one CR kept; nothing; cc, cut at its NUL; then e, CR, f, CR up to the
    // 0x1A, which drops the g.
    const QByteArray file = WithNul("a\r\nb\r\r\n\r\ncc\0d\ne\rf\r\x1ag\n");
    const QStringList whole = LIB_ListEntries(file);
    ASSERT_EQ(whole, (QStringList{u"a"_s, u"b\r"_s, u"cc"_s, u"e\rf\r"_s}));
    // Runs from an empty first part to an empty second one, so the cut also falls inside each CR
    // LF and on both sides of the NUL and the 0x1A.
    for (qsizetype split = 0; split <= file.size(); ++split) {
        ListEntryReader reader;
        reader.Feed(QByteArrayView(file).first(split));
        reader.Feed(QByteArrayView(file).sliced(split));
        EXPECT_EQ(reader.Finish(), whole) << "split at " << split;
    }
}

} // namespace
