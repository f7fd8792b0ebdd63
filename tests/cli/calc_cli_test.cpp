// --calc and --library through the real program, beside the window's Calc.
#include "program.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Runs an expression twice, once in the program as a child process and once in the window, so that
// the two cannot drift apart unnoticed.
class CalcCommandLine : public WindowTest {};

TEST_F(CalcCommandLine, PrintsWhatTheInputBoxShowsAfterCalc) {
    // A null format leaves the option out, which must match index 0 of the window's list. The
    // option takes either that index or a printf-style format. For the integer formats -2.5 is
    // rounded away from zero to -3, which as a 64-bit pattern is 0xfffffffffffffffd, or
    // 1777777777777777777775 in octal. Exponents have at least three digits: 10^9 does not fit the
    // 8 digits of "%.8g" and becomes 1e+009.
    const struct {
        const char* expression;
        const char* format; // as given on the command line
        int index;          // the same format in the window's list
        const char* shown;
    } cases[] = {
        {"-2.5", nullptr, 0, "-2.5"},
        {"-2.5", "1", 1, "-2.50000000"},
        {"-2.5", "2", 2, "-2.50000000e+000"},
        {"-2.5", "3", 3, "-0x1.40000000p+1"},
        {"-2.5", "4", 4, "-3"},
        {"-2.5", "5", 5, "0xfffffffffffffffd"},
        {"-2.5", "6", 6, "1777777777777777777775"},
        {"255", "%#llx", 5, "0xff"},
        {"1/3", "%.8e", 2, "3.33333333e-001"},
        {"Math.pow(10, 9)", "%.8g", 0, "1e+009"},
        {"'h\\u00e9llo'.toUpperCase()", nullptr, 0, "H\u00c9LLO"},
        {"[1, 2]", "4", 4, "12"}, // "1,2" reads with "," as group separator
        {"1 < 2", nullptr, 0, "true"},
        {"", nullptr, 0, "undefined"},
    };
    for (const auto& c : cases) {
        const QString expression = QString::fromUtf8(c.expression);
        QStringList arguments = {u"--calc"_s, expression};
        if (c.format != nullptr)
            arguments << u"--format"_s << QString::fromUtf8(c.format);
        const ProgramRun run = RunProgram(arguments);
        // Set in every round, including index 0, because the window keeps the format of the case
        // before.
        ChooseFormat(c.index);
        Calc(expression);
        EXPECT_EQ(run.status, 0) << c.expression;
        // Compared with the fixed text as well as with the window, since a fault shared by both
        // sides would pass the second check alone.
        EXPECT_EQ(run.out, QByteArray(c.shown) + '\n') << c.expression << " " << c.index;
        EXPECT_EQ(QString::fromUtf8(run.out), Text("TXT_IN") + u'\n') << c.expression;
        EXPECT_EQ(run.err, QByteArray()) << c.expression;
    }
}

TEST_F(CalcCommandLine, PrintsTheFailureTheInputBoxWouldShowOnStandardError) {
    // A thrown error, a syntax error, a type error and endless recursion: the last must end as an
    // ordinary failure and not bring the program down.
    for (const QString& expression : {u"throw new RangeError('out')"_s, u"1 +"_s, u"null.x"_s,
                                      u"(function f() { f(); })()"_s}) {
        const ProgramRun run = RunProgram({u"--calc"_s, expression});
        Calc(expression);
        const QString shown = Text("TXT_IN");
        // The window keeps the expression and puts the failure below it. The program prints just
        // the failure, so the expression and its line feed, size() + 1 characters, are cut off
        // before comparing.
        ASSERT_TRUE(shown.startsWith(expression + u'\n')) << shown.toStdString();
        EXPECT_EQ(run.status, 1) << expression.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << expression.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.err), shown.mid(expression.size() + 1) + u'\n');
    }
}

// The per-user data folder and a library file of the test's own.
class LibraryCommandLine : public testing::Test {
protected:
    void SetUp() override {
        // Goes into the child's environment alone; the test process keeps its own.
        start.environment.insert(u"XDG_DATA_HOME"_s, dataHome.path());
        // The child starts in this folder, which is why the tests can name the library by the
        // relative path "lib.js".
        start.folder = folder.path();
    }

    void WriteFile(const QString& path, const QByteArray& content) const {
        // Creates the QUORV folder for the user's library; a folder that is already there counts
        // as success.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }
    void WriteUserLibrary(const QByteArray& content) const {
        WriteFile(dataHome.filePath(u"QUORV/QUORV.JS"_s), content);
    }

    QTemporaryDir dataHome;
    QTemporaryDir folder;
    ProgramStart start;
};

TEST_F(LibraryCommandLine, TheGivenLibraryReplacesTheUsersOne) {
    WriteUserLibrary("var g = 1;");
    WriteFile(folder.filePath(u"lib.js"_s), "function f(a) { return a * a; }");
    // typeof gives "undefined" for an undeclared name instead of throwing, so one expression tells
    // which of the two libraries was loaded.
    const QString probe = u"typeof g + ' ' + typeof f"_s;

    const ProgramRun usual = RunProgram({u"--calc"_s, probe}, start);
    EXPECT_EQ(usual.status, 0);
    EXPECT_EQ(usual.out, "number undefined\n");

    const ProgramRun given = RunProgram({u"--calc"_s, probe, u"--library"_s, u"lib.js"_s}, start);
    EXPECT_EQ(given.status, 0);
    EXPECT_EQ(given.out, "undefined function\n");
    // The same option written with "=" must work too: 3 * 3 = 9.
    EXPECT_EQ(RunProgram({u"--calc"_s, u"f(3)"_s, u"--library=lib.js"_s}, start).out, "9\n");
}

TEST_F(LibraryCommandLine, LibraryBytesAreDecodedAndKeepTheirLineEnds) {
    // Windows-1252 é, and CR LF line ends that reach the evaluator unchanged.
    WriteFile(folder.filePath(u"lib.js"_s), "var s = '\xe9t\xe9';\r\nfunction f() {\r\n}\r\n");
    // A function's toString gives its source text: 14 characters up to the brace, CR and LF, and
    // the closing brace make 17. With the CR dropped it would be 16.
    const ProgramRun run =
        RunProgram({u"--calc"_s, u"s + f.toString().length"_s, u"--library"_s, u"lib.js"_s}, start);
    EXPECT_EQ(run.status, 0);
    // The output is UTF-8, two bytes for each é. The literal is split because the "1" of "17"
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(run.out, "\xc3\xa9t\xc3\xa9"
                       "17\n");
}

// A parameter is a global holding a number before the library runs: the
// library reads it, and declares its own over it where it says so.
TEST_F(LibraryCommandLine, ParametersAreGlobalsSetFirst) {
    // twice reads a while the library loads, so a must exist by then; k reads b when called, so
    // cases that leave b out still work.
    WriteFile(folder.filePath(u"lib.js"_s), "var twice = 2 * a; function k() { return b; }");
    const QStringList library = {u"--library"_s, u"lib.js"_s};
    // With a = 0.25 and b = -1000 the second case gives 0.5 - 1000 = -999.5. The third lists the
    // keys of the global object: the two parameters in the order given, and neither twice nor k.
    // In the last one the expression's own declaration wins over the parameter, 5 over 3.
    const struct {
        QStringList arguments;
        const char* out;
    } cases[] = {
        {{u"--calc"_s, u"a*2"_s, u"--param"_s, u"a=3"_s}, "6\n"},
        {{u"--calc"_s, u"twice + k()"_s, u"--param=a=0.25"_s, u"--param"_s, u"b=-1e3"_s},
         "-999.5\n"},
        {{u"--calc"_s, u"typeof \u00e9 + Object.keys(globalThis)"_s, u"--param"_s, u"\u00e9=1"_s,
          u"--param"_s, u"a=1"_s},
         "number\u00e9,a\n"},
        {{u"--calc"_s, u"var a = 5; a"_s, u"--param"_s, u"a=3"_s}, "5\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.arguments + library, start);
        EXPECT_EQ(run.status, 0) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.out, QByteArray(c.out)) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(LibraryCommandLine, ALibraryThatCannotBeReadIsNamedWithTheReason) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"folder.js"_s));
    // The expression "1" cannot fail by itself, so status 1 comes from the library. A folder is
    // tried besides a missing file because it exists and still cannot be read as one.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"missing.js", "No such file or directory"}, {"folder.js", "Is a directory"}};
    for (const auto& c : cases) {
        const ProgramRun run =
            RunProgram({u"--calc"_s, u"1"_s, u"--library"_s, QString::fromUtf8(c.name)}, start);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, QByteArray()) << c.name;
        const QString line = OnlyLine(run.err);
        // Only the name and the reason are required, so the wording around them may change.
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.name)) &&
                    line.contains(QString::fromUtf8(c.reason)))
            << line.toStdString();
    }
}

} // namespace
