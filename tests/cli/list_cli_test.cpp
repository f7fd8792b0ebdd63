// --list through a copy of the program in a folder of the test's own.
#include "program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class ListCommandLine : public testing::Test {
protected:
    // The program looks for list files beside itself, wherever it was
    // started from, so it is copied there.
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        program = folder->filePath(u"QUORV64"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORV64_PATH), program));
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
        ASSERT_TRUE(QDir(folder->path()).mkdir(u"D.FNC"_s));
    }
    static void TearDownTestSuite() { folder.reset(); }

    static ProgramRun List(const char* name) {
        ProgramStart start;
        start.program = program;
        return RunProgram({u"--list"_s, QString::fromUtf8(name)}, start);
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString program;
};

TEST_F(ListCommandLine, PrintsTheEntriesOnePerLine) {
    const struct {
        const char* name;
        QByteArray out;
    } cases[] = {
        {"MATH.FNC", "sin(x)\ncos(x)\n"},
        {"math.fnc", "sin(x)\ncos(x)\n"},
        {"W.FNC", "caf\xc3\xa9\n"},
        {"EMPTY.FNC", ""},
    };
    for (const auto& c : cases) {
        const ProgramRun run = List(c.name);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, QByteArray()) << c.name;
    }
}

TEST_F(ListCommandLine, AListThatIsNotThereOrCannotBeReadFails) {
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"NONE.FNC", "no list file 'NONE.FNC'"},
        {".hidden.FNC", "no list file '.hidden.FNC'"},
        {"../QUORV64", "no list file '../QUORV64'"},
        {"D.FNC", "Is a directory"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = List(c.name);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, QByteArray()) << c.name;
        EXPECT_TRUE(OnlyLine(run.err).contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
}

} // namespace
