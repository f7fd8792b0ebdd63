/*
 * Reads list files from a temporary folder made anew for each test, and checks the entries or the
 * reason a read fails. LIB_FunctionItems gives one empty item for a file it cannot read, while
 * LIB_ReadListFile tells a failure, with its text, from an empty file, with its empty list. The
 * last tests use large files to hold entries to the piece limit.
 */
#include "fixtures.h"
#include "listfiles.h"
#include "listreader.h"
#include "outcomes.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A list of one null string, not an empty list; QString compares null and empty as equal, so
// either kind of item matches.
const QStringList EMPTY_ITEM{QString()};

class FunctionItems : public testing::Test {
protected:
    QTemporaryDir folder;
    QString Path(const QString& name) const { return folder.filePath(name); }
};

TEST_F(FunctionItems, FileThatCannotBeReadGivesOneEmptyItem) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"D.FNC"_s));
    // Nothing opens the writing end, so a plain blocking open for reading would wait for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(u"P.FNC"_s)).constData(), 0600), 0);
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "GONE.FNC"), EMPTY_ITEM);
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "D.FNC"), EMPTY_ITEM);
    // A pipe must neither block nor count as a list file.
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "P.FNC"), EMPTY_ITEM);
    EXPECT_EQ(LIB_FunctionItems(folder.path(), QByteArray()), EMPTY_ITEM);
    EXPECT_EQ(LIB_FunctionItems(QString(), "MATH.FNC"), EMPTY_ITEM);
}

TEST_F(FunctionItems, ReadingSaysWhyAFileCannotBeRead) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"D.FNC"_s));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(u"P.FNC"_s)).constData(), 0600), 0);
    ASSERT_TRUE(WriteFileBytes(Path(u"E.FNC"_s), ""));
    const struct {
        QByteArray name;
        std::optional<QString> problem;
    } cases[] = {
        {"GONE.FNC", u"No such file or directory"_s},
        {"D.FNC", u"Is a directory"_s},
        {"P.FNC", u"Not a regular file"_s},
        {"E.FNC", std::nullopt},
    };
    for (const auto& c : cases) {
        const Expected<QStringList, QString> entries = LIB_ReadListFile(folder.path(), c.name);
        EXPECT_EQ(FailureOf(entries), c.problem) << c.name.constData();
        // E.FNC must succeed with no entries; for a failure the fallback makes this check hold by
        // itself.
        EXPECT_EQ(entries.value_or(QStringList()), QStringList()) << c.name.constData();
    }
}

TEST_F(FunctionItems, FileWithoutPermissionGivesOneEmptyItem) {
    // Root can read a file whatever its mode, so the check below would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(WriteFileBytes(Path(u"L.FNC"_s), "x+y\n"));
    ASSERT_TRUE(QFile::setPermissions(Path(u"L.FNC"_s), QFileDevice::WriteOwner));
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "L.FNC"), EMPTY_ITEM);
}

TEST_F(FunctionItems, ReadsAFileEditedSinceTheLastRead) {
    ASSERT_TRUE(WriteFileBytes(Path(u"L.FNC"_s), "a\n"));
    ASSERT_EQ(LIB_FunctionItems(folder.path(), "L.FNC"), QStringList{u"a"_s});
    ASSERT_TRUE(WriteFileBytes(Path(u"L.FNC"_s), "b\nc\n"));
    EXPECT_EQ(LIB_FunctionItems(folder.path(), "L.FNC"), (QStringList{u"b"_s, u"c"_s}));
}

TEST_F(FunctionItems, FolderGivenWithTrailingSlash) {
    ASSERT_TRUE(WriteFileBytes(Path(u"L.FNC"_s), "a\n"));
    EXPECT_EQ(LIB_FunctionItems(folder.path() + u'/', "L.FNC"), QStringList{u"a"_s});
}

// Whatever the bytes, an entry is never empty, never longer than a piece and
// never holds what the reading rule consumes.
TEST_F(FunctionItems, BinaryGarbageKeepsTheRule) {
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20190302);
    // No 0x1A, which would end the reading early.
    for (char& byte : garbage) {
        byte = char(random.bounded(256));
        if (byte == 0x1A)
            byte = 0x1B;
    }
    ASSERT_TRUE(WriteFileBytes(Path(u"G.FNC"_s), garbage));

    const QStringList items = LIB_FunctionItems(folder.path(), "G.FNC");
    EXPECT_GT(items.size(), 1);
    for (const QString& item : items) {
        EXPECT_FALSE(item.isEmpty());
        // The limit counts bytes, the size UTF-16 units; neither UTF-8 nor Windows-1252 decodes to
        // more units than bytes.
        EXPECT_LE(item.size(), ListEntryReader::PIECE_LIMIT);
        EXPECT_FALSE(item.contains(u'\n') || item.contains(QChar(0)) || item.contains(QChar(0x1A)));
    }
}

TEST_F(FunctionItems, LongSingleLineSplitsIntoPieces) {
    constexpr qsizetype size = 4 << 20;
    ASSERT_TRUE(WriteFileBytes(Path(u"L.FNC"_s), QByteArray(size, 'x')));
    const QStringList items = LIB_FunctionItems(folder.path(), "L.FNC");
    const qsizetype piece = ListEntryReader::PIECE_LIMIT;
    // Rounded up: with pieces of 32766 bytes, 4194304 bytes make 128 full pieces and a rest of
    // 256, so 129 items. A rest of one byte would give no entry and break this count.
    ASSERT_EQ(items.size(), (size + piece - 1) / piece);
    EXPECT_EQ(items.front(), QString(piece, u'x'));
    EXPECT_EQ(items.back(), QString(size % piece, u'x'));
}

} // namespace
