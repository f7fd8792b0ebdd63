/*
 * Exercises finding, creating and reading the per-user script library, with XDG_DATA_HOME pointed
 * at a temporary folder so that the real one stays untouched. The variable belongs to the whole
 * process, so the fixture saves it before each test and puts it back afterwards. Tests lay out
 * folders and files first, then call the LIB_ functions, which take the location from the
 * environment. LIB_LoadUserLibrary gives an empty text for whatever it cannot load, while
 * LIB_ReadLibraryFile also gives the reason.
 */
#include "fixtures.h"
#include "outcomes.h"
#include "userlib.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Points the per-user data folder at a fresh temporary folder.
class UserLibrary : public testing::Test {
protected:
    void SetUp() override {
        // Whether the variable was set is kept apart from its value, so that TearDown can unset it
        // again instead of leaving it set but empty.
        hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        UseDataHome(home.path());
    }
    void TearDown() override {
        if (hadDataHome_)
            qputenv("XDG_DATA_HOME", savedDataHome_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    static void UseDataHome(const QString& folder) { qputenv("XDG_DATA_HOME", folder.toUtf8()); }

    QString LibraryFolder() const { return home.filePath(u"QUORV"_s); }
    QString LibraryFile() const { return home.filePath(u"QUORV/QUORV.JS"_s); }
    // QDir::mkdir makes one level and returns false when the folder already exists, so call this
    // before LIB_LoadUserLibrary, which creates the folder itself.
    bool MakeLibraryFolder() const { return QDir().mkdir(LibraryFolder()); }

    QTemporaryDir home;

private:
    bool hadDataHome_ = false;
    QByteArray savedDataHome_;
};

TEST_F(UserLibrary, FirstRunCreatesOnlyTheEmptyFolder) {
    EXPECT_EQ(LIB_UserLibraryPath(), LibraryFile());
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());
    ASSERT_TRUE(QFileInfo(LibraryFolder()).isDir());
    // Hidden entries are included, so a stray dot file would fail the test as well.
    EXPECT_TRUE(
        QDir(LibraryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"QUORV"_s});
}

TEST_F(UserLibrary, FollowsAChangedDataFolder) {
    QTemporaryDir other;
    UseDataHome(other.path());
    EXPECT_EQ(LIB_UserLibraryPath(), other.filePath(u"QUORV/QUORV.JS"_s));
}

TEST_F(UserLibrary, MissingDataFolderIsMadePrivate) {
    // Neither "missing" nor "share" exists yet, so the load has to create every level down to
    // QUORV.
    UseDataHome(home.filePath(u"missing/share"_s));
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());
    EXPECT_TRUE(QFileInfo(home.filePath(u"missing/share/QUORV"_s)).isDir());
    // The check is on the data folder itself, one level above QUORV: its owner has full access,
    // while group and others must not be able to read it.
    const auto permissions = QFileInfo(home.filePath(u"missing/share"_s)).permissions();
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner));
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST_F(UserLibrary, RelativeDataFolderLoadsNothing) {
    UseDataHome(u"relative/data"_s);
    EXPECT_EQ(LIB_UserLibraryPath(), QString());
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());
    // A relative path would resolve against the working directory, so this makes sure that no
    // folder was created there.
    EXPECT_FALSE(QFileInfo::exists(u"relative"_s));
}

// The home folder reads "~" only for what lies inside it.
TEST_F(UserLibrary, EmptyLibraryNoteShowsThePathAsTheUserWouldTypeIt) {
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.filePath(u"user"_s)));
    // "user2" begins with the same characters as the home folder "user" but lies beside it, so a
    // bare prefix comparison would wrongly shorten it to "~2". The relative folder has no library
    // path, hence an empty note.
    const struct {
        QString dataHome; // empty for the default under the home folder
        QString note;
    } cases[] = {
        {QString(), u"~/.local/share/QUORV/QUORV.JS is empty or missing"_s},
        {home.filePath(u"user/data"_s), u"~/data/QUORV/QUORV.JS is empty or missing"_s},
        {home.filePath(u"user2"_s), home.filePath(u"user2/QUORV/QUORV.JS is empty or missing"_s)},
        {u"relative"_s, QString()},
    };
    for (const auto& c : cases) {
        if (c.dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            UseDataHome(c.dataHome);
        EXPECT_EQ(LIB_EmptyLibraryNote(), c.note) << c.dataHome.toStdString();
    }
    // The fixture restores only XDG_DATA_HOME, so HOME is put back here. The loop uses EXPECT,
    // which lets a failed case run on to this line; an ASSERT would return early and leave the
    // changed HOME to later tests.
    qputenv("HOME", savedHome);
}

using LibraryCase = BytesCase<QString>;

class UserLibraryText : public UserLibrary, public testing::WithParamInterface<LibraryCase> {};

TEST_P(UserLibraryText, LoadsTheFileText) {
    ASSERT_TRUE(MakeLibraryFolder());
    ASSERT_TRUE(WriteFileBytes(LibraryFile(), GetParam().bytes));
    EXPECT_EQ(LIB_LoadUserLibrary(), GetParam().expected);
}

// Cases with an embedded NUL pass their length: 8 characters, the NUL and 8 more make 17. Without
// it QByteArray would stop at the NUL, and the test would no longer show that the loader does the
// cutting.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserLibraryText,
    testing::Values(
        LibraryCase{"empty file", QByteArray(), QString()},
        LibraryCase{"CR LF stays", "function f(a){\r\n return a*a;\r\n}\r\n",
                    u"function f(a){\r\n return a*a;\r\n}\r\n"_s},
        LibraryCase{"ends at the first NUL", QByteArray("var a=1;\0var b=2;", 17), u"var a=1;"_s},
        LibraryCase{"NUL first", QByteArray("\0var b=2;", 9), QString()},
        LibraryCase{"byte-order mark stays a character", "\xef\xbb\xbfvar a=1;",
                    u"\ufeffvar a=1;"_s},
        LibraryCase{"UTF-8", "var \xc3\xa9=1;", u"var \u00e9=1;"_s},
        LibraryCase{"Windows-1252", "var \xe9=1; // \x80", u"var \u00e9=1; // \u20ac"_s}));

TEST_F(UserLibrary, LibraryThatCannotBeReadLoadsNothing) {
    ASSERT_TRUE(MakeLibraryFolder());
    ASSERT_TRUE(QDir().mkdir(LibraryFile()));
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());

    ASSERT_TRUE(QDir().rmdir(LibraryFile()));
    // Nothing writes to this FIFO, so an ordinary blocking open for reading would hang here. The
    // folder of the same name has to be removed first, or mkfifo would fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(LibraryFile()).constData(), 0600), 0);
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());
}

TEST_F(UserLibrary, LibraryWithoutPermissionLoadsNothing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(MakeLibraryFolder());
    ASSERT_TRUE(WriteFileBytes(LibraryFile(), "var a=1;"));
    // Write permission alone remains, so the file exists with valid content but cannot be opened
    // for reading.
    ASSERT_TRUE(QFile::setPermissions(LibraryFile(), QFileDevice::WriteOwner));
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());
}

TEST_F(UserLibrary, ReadingAnyLibraryFileSaysWhyItCannotBeRead) {
    ASSERT_TRUE(QDir().mkdir(home.filePath(u"folder.js"_s)));
    ASSERT_TRUE(WriteFileBytes(home.filePath(u"lib.js"_s), "var a=1;"));
    const struct {
        QString name;
        QString text;
        std::optional<QString> problem;
    } cases[] = {
        {u"missing.js"_s, QString(), u"No such file or directory"_s},
        {u"folder.js"_s, QString(), u"Is a directory"_s},
        {u"lib.js"_s, u"var a=1;"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        const Expected<QString, QString> library = LIB_ReadLibraryFile(home.filePath(c.name));
        // A failure is compared as an empty text here; FailureOf on the next line is what tells it
        // from a file that was read and is empty.
        EXPECT_EQ(library.value_or(QString()), c.text) << qPrintable(c.name);
        EXPECT_EQ(FailureOf(library), c.problem) << qPrintable(c.name);
    }
}

// A sparse file: the size alone must stop the load, before any reading.
TEST_F(UserLibrary, LibraryOfTwoGibibytesLoadsNothing) {
    ASSERT_TRUE(MakeLibraryFolder());
    QFile file(LibraryFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is 2,147,483,648 bytes, one more than a signed 32-bit integer holds, hence the
    // shift on a qint64. The 8 bytes of valid script in front show that the file is refused whole,
    // not loaded in part.
    ASSERT_TRUE(file.write("var a=1;") == 8 && file.resize(qint64(1) << 31));
    file.close();
    EXPECT_EQ(LIB_LoadUserLibrary(), QString());
    EXPECT_EQ(FailureOf(LIB_ReadLibraryFile(LibraryFile())), u"File too large"_s);
}

} // namespace
