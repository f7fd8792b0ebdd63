/*
 * Checks which names in a directory count as list files, which one is the default, and how a name
 * is found again. LIB_ListFilesAmong is tried on given names, then LIB_ScanListFiles on real
 * folders, whose results go on to LIB_FunctionItems for reading. A ListScan holds two lists in
 * step: files has the names as bytes, to open them by, and names the decoded text. The last test
 * checks the folder of the running program.
 */
#include "exepath.h"
#include "fixtures.h"
#include "listfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

struct ChoiceCase {
    const char* what;
    QList<QByteArray> directory; // in the order the directory gives them
    QStringList names;
    // Is 0 also when nothing is found; names then holds one empty string, so the index still fits.
    int defaultIndex;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& choiceCase) {
    return out << choiceCase.what;
}

class ListFileChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ListFileChoice, ListsInDirectoryOrderAndPicksTheDefault) {
    const ListScan scan = LIB_ListFilesAmong(GetParam().directory);
    EXPECT_EQ(scan.names, GetParam().names);
    EXPECT_EQ(scan.defaultIndex, GetParam().defaultIndex);
    // The loop uses one index for both lists, so their lengths must agree first.
    ASSERT_EQ(scan.files.size(), scan.names.size());
    for (qsizetype i = 0; i < scan.names.size(); ++i)
        EXPECT_EQ(scan.names[i], LIB_Decode8Bit(scan.files[i]));
}

// A later match for MATH.FNC replaces an earlier one: with MATH.FNC at 0 and Math.Fnc at 2 the
// default is 2. The index counts listed names, not directory entries: after two hidden names,
// MATH.FNC moves from 3 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFileChoice,
    testing::Values(
        ChoiceCase{"MATH.FNC between others",
                   {"A.FNC", "MATH.FNC", "Z.FNC"},
                   {u"A.FNC"_s, u"MATH.FNC"_s, u"Z.FNC"_s},
                   1},
        ChoiceCase{"only a lower-case math.fnc", {"math.fnc"}, {u"math.fnc"_s}, 0},
        ChoiceCase{"MATH.FNC first",
                   {"MATH.FNC", "B.FNC", "C.FNC"},
                   {u"MATH.FNC"_s, u"B.FNC"_s, u"C.FNC"_s},
                   0},
        ChoiceCase{"no MATH.FNC picks the first", {"Z.FNC", "A.FNC"}, {u"Z.FNC"_s, u"A.FNC"_s}, 0},
        ChoiceCase{"the last MATH.FNC in any case wins",
                   {"MATH.FNC", "A.FNC", "Math.Fnc", "B.FNC"},
                   {u"MATH.FNC"_s, u"A.FNC"_s, u"Math.Fnc"_s, u"B.FNC"_s},
                   2},
        ChoiceCase{"hidden names are skipped",
                   {".x.FNC", ".MATH.FNC", "A.FNC", "MATH.FNC"},
                   {u"A.FNC"_s, u"MATH.FNC"_s},
                   1},
        ChoiceCase{
            "only names ending in .FNC in any case",
            {".", "..", "README.txt", "FNC", ".FNC", "a.fncx", "b.FN", "c.FNC.bak", "my.list.FnC"},
            {u"my.list.FnC"_s},
            0},
        ChoiceCase{"nothing found", {}, {QString()}, 0},
        ChoiceCase{"only hidden list files", {".x.FNC"}, {QString()}, 0},
        ChoiceCase{"name that is not UTF-8",
                   {"\xe9t\xe9.FNC", "MATH.FNC"},
                   {u"\u00e9t\u00e9.FNC"_s, u"MATH.FNC"_s},
                   1}));

QStringList Sorted(QStringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The directory's own order is not ours to choose, so only the set is checked.
TEST(ListFileScan, FindsListFilesAndDirectoriesInAFolder) {
    QTemporaryDir folder;
    // Kept as bytes, so that a name that is not UTF-8 can be added to it.
    const QByteArray path = QFile::encodeName(folder.path()) + '/';
    // Each file holds its own name, so reading it back shows which file was opened.
    for (const char* name : {"A.FNC", "MATH.FNC", "z.fnc", ".x.FNC", "notes.txt"})
        ASSERT_TRUE(WriteFileBytes(path + name, QByteArray(name) + "\n"));
    // Declared after the folder, it is destroyed first, so the file is gone when QTemporaryDir
    // removes the directory. Declared before the write, it also cleans up if a later check fails.
    const RemovedAtEnd oddName(path + "\xe9t\xe9.FNC");
    ASSERT_TRUE(WriteFileBytes(oddName.path, "e\n"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"D.FNC"_s));

    const ListScan scan = LIB_ScanListFiles(folder.path());
    EXPECT_EQ(Sorted(scan.names),
              Sorted({u"A.FNC"_s, u"MATH.FNC"_s, u"z.fnc"_s, u"D.FNC"_s, u"\u00e9t\u00e9.FNC"_s}));
    ASSERT_EQ(scan.names.value(scan.defaultIndex), u"MATH.FNC"_s);

    for (qsizetype i = 0; i < scan.names.size(); ++i) {
        const QString& name = scan.names[i];
        // A directory with a fitting name is listed like a file; reading it gives one empty item.
        const QStringList expected = name == u"D.FNC"_s               ? QStringList{QString()}
                                     : name == u"\u00e9t\u00e9.FNC"_s ? QStringList{u"e"_s}
                                                                      : QStringList{name};
        // Opens by the bytes of the name; the decoded odd name would be encoded as UTF-8 and miss
        // its file.
        EXPECT_EQ(LIB_FunctionItems(folder.path(), scan.files[i]), expected) << qPrintable(name);
    }
}

TEST(ListFileScan, FolderWithoutListFilesGivesOneEmptyItem) {
    QTemporaryDir folder;
    ASSERT_TRUE(WriteFileBytes(folder.filePath(u"notes.txt"_s), "x\n"));
    for (const QString& path : {folder.path(), folder.filePath(u"missing"_s), QString()}) {
        const ListScan scan = LIB_ScanListFiles(path);
        EXPECT_EQ(scan.names, QStringList{QString()}) << qPrintable(path);
        EXPECT_EQ(scan.defaultIndex, 0);
        EXPECT_EQ(LIB_FunctionItems(path, scan.files[0]), QStringList{QString()});
    }
}

TEST(ListFileScan, FindsANameAsGivenElseIgnoringCase) {
    // A.FNC gives 2, its exact match, though a.fnc at 0 fits when case is ignored. Math.Fnc has no
    // exact match and gives 1, the first that fits.
    const ListScan scan = LIB_ListFilesAmong({"a.fnc", "MATH.FNC", "A.FNC", "math.fnc"});
    const struct {
        QString name;
        qsizetype index;
    } cases[] = {
        {u"A.FNC"_s, 2},  {u"a.fnc"_s, 0}, {u"Math.Fnc"_s, 1},
        {u"B.FNC"_s, -1}, {u"MATH"_s, -1}, {QString(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LIB_FindListFile(scan, c.name), c.index) << qPrintable(c.name);
    // The empty scan still holds one empty name, yet a search for an empty name must not find it.
    EXPECT_EQ(LIB_FindListFile(LIB_ListFilesAmong({}), QString()), -1);
}

// The build puts the shipped list files beside every executable that links
// the library, this test program included.
TEST(ShippedListFiles, LieBesideTheExecutableWithMathChosen) {
    const QString folder = LIB_ExecutableFolder();
    ASSERT_TRUE(QDir::isAbsolutePath(folder));
    EXPECT_FALSE(folder.endsWith(u'/'));
    // In glibc this name is the last part of argv[0], so the check finds the running program
    // itself in the folder.
    EXPECT_TRUE(
        QFileInfo::exists(folder + u'/' + QString::fromLocal8Bit(program_invocation_short_name)));

    const ListScan scan = LIB_ScanListFiles(folder);
    ASSERT_EQ(scan.names.value(scan.defaultIndex), u"MATH.FNC"_s);
    EXPECT_TRUE(scan.names.contains(u"DEMO.FNC"_s));
    for (const QString& name : {u"MATH.FNC"_s, u"DEMO.FNC"_s}) {
        const QStringList items = LIB_FunctionItems(folder, name.toUtf8());
        EXPECT_GE(items.size(), name == u"MATH.FNC"_s ? 30 : 10) << qPrintable(name);
        // Reading keeps the spaces around an entry, so this holds the shipped files to having
        // none.
        for (const QString& item : items)
            EXPECT_EQ(item, item.trimmed()) << qPrintable(name);
    }
}

} // namespace
