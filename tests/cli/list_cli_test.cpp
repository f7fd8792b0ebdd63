// --list through a copy of the program in a folder of the test's own.
#include "program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The copy and its list files are made once for the suite and kept in static members, because the
// test only reads them. The copy needs its own folder so that the list files beside it are just
// the ones written here.
class ListCommandLine : public testing::Test {
protected:
    // The program looks for list files beside itself, wherever it was
    // started from, so it is copied there.
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        program = folder->filePath(u"QUORV64"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORV64_PATH), program));
        // MATH.FNC has CRLF line ends, an empty line and no newline at its end; W.FNC holds the
        // single byte e9, which is not valid UTF-8 by itself.
        const std::pair<const char*, QByteArray> files[] = {
            {"MATH.FNC", "sin(x)\r\n\r\ncos(x)"},
            {"W.FNC", "caf\xe9\n"},
            {"EMPTY.FNC", ""},
            {".hidden.FNC", "h1\n"},
        };
        for (const auto& [name, content] : files) {
            QFile file(folder->filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(content), content.size());
        }
        // A folder with a list file's name is found by that name but cannot be read as a file.
        ASSERT_TRUE(QDir(folder->path()).mkdir(u"D.FNC"_s));
    }
    static void TearDownTestSuite() { folder.reset(); }

    // The working folder stays unset, so the run starts in the test's own and must find the lists
    // from the program's place.
    static ProgramRun List(const char* name) {
        ProgramStart start;
        start.program = program;
        return RunProgram({u"--list"_s, QString::fromUtf8(name)}, start);
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString program;
};

TEST_F(ListCommandLine, PrintsTheEntriesOnePerLineOrSaysWhyNot) {
    // Entries come out as UTF-8 with plain newlines, so e9 becomes c3 a9 and the empty line is
    // dropped. Names match in either case, while a hidden file is reported like a missing one.
    const struct {
        const char* name;
        int status;
        QByteArray out;
        const char* says; // on standard error; nothing when null
    } cases[] = {
        {"MATH.FNC", 0, "sin(x)\ncos(x)\n", nullptr},
        {"math.fnc", 0, "sin(x)\ncos(x)\n", nullptr},
        {"W.FNC", 0, "caf\xc3\xa9\n", nullptr},
        {"EMPTY.FNC", 0, "", nullptr},
        {"NONE.FNC", 1, "", "no list file 'NONE.FNC'"},
        {".hidden.FNC", 1, "", "no list file '.hidden.FNC'"},
        {"../QUORV64", 1, "", "no list file '../QUORV64'"},
        {"D.FNC", 1, "", "Is a directory"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = List(c.name);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        // A null says demands silence on standard error, not merely the lack of a certain message.
        if (c.says == nullptr)
            EXPECT_EQ(run.err, QByteArray()) << c.name;
        else
            EXPECT_TRUE(OnlyLine(run.err).contains(QString::fromUtf8(c.says)))
                << c.name << ": " << run.err.toStdString();
    }
}

} // namespace
