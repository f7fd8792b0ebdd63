// The history names a library that does not compile: the file read at
// start-up, and the library as an edit leaves it.
#include "banner.h"
#include "library_window.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include <string>

namespace {

// Texts here are UTF-8, to read as they are in a failure.
class LibraryCheckWindow : public LibraryWindow {
protected:
    // What the history holds after the banner.
    std::string AfterBanner() const {
        const QString history = Text("TXT_MSG");
        EXPECT_TRUE(history.startsWith(APP_Banner())) << qPrintable(history);
        return history.mid(APP_Banner().size()).toStdString();
    }

    std::string CalcText(const char* expression) const {
        return Calc(QString::fromUtf8(expression)).toStdString();
    }

    // Ticks "Edit", types the text over the library and unticks "Edit".
    void Edit(const char* text) const {
        auto* library = Find<QPlainTextEdit>("TXT_Library");
        Click("CHK_EditLib");
        library->selectAll();
        const QStringList lines = QString::fromUtf8(text).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(library, Qt::Key_Return);
            QTest::keyClicks(library, lines[i]);
        }
        Click("CHK_EditLib");
        ASSERT_EQ(library->toPlainText().toStdString(), text);
    }
};

struct BrokenLibrary {
    const char* name; // an identifier
    QByteArray file;
    std::string line;
};

void PrintTo(const BrokenLibrary& library, std::ostream* out) {
    *out << library.name;
}

class BrokenLibraryWindow : public LibraryCheckWindow,
                            public testing::WithParamInterface<BrokenLibrary> {};

TEST_P(BrokenLibraryWindow, StartUpNamesTheFileAndThePlaceInIt) {
    WriteLibrary(GetParam().file);
    Open();
    EXPECT_EQ(AfterBanner(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BrokenLibraryWindow,
    testing::Values(BrokenLibrary{"FirstLine", "var a = (1;\nfunction f() { return 2; }\n",
                                  "QUORV.JS: SyntaxError: missing ) in parenthetical @1:11"},
                    BrokenLibrary{"LastLine", "function f() { return 2; }\nvar b = 2 +* 3;",
                                  "QUORV.JS: SyntaxError: expected expression, got '*' @2:12"},
                    BrokenLibrary{"CrLfLines",
                                  "function f() {\r\n  return 1;\r\n}\r\nvar c = 1 +* 2;\r\n",
                                  "QUORV.JS: SyntaxError: expected expression, got '*' @4:12"},
                    // The mark is no character to an editor, though the evaluator counts it.
                    BrokenLibrary{"AfterByteOrderMark",
                                  "\xef\xbb\xbf"
                                  "var d = 1 +* 2;",
                                  "QUORV.JS: SyntaxError: expected expression, got '*' @1:12"},
                    // The evaluator stops at the ";" that follows every library: the
                    // place shown is the end of the library's text.
                    BrokenLibrary{"UnfinishedAtTheEnd", "const g = 1;\nfunction broken( {\n\n",
                                  "QUORV.JS: SyntaxError: expected property name, got ';' @2:19"}),
    [](const testing::TestParamInfo<BrokenLibrary>& test) { return test.param.name; });

TEST_F(LibraryCheckWindow, LibrariesThatCompileAddNothingToTheHistory) {
    for (const QByteArray& file : {QByteArray("function f(a) { return a + 1; }\r\n"),
                                   QByteArray("\xef\xbb\xbf// only a comment"), QByteArray()}) {
        WriteLibrary(file);
        Open();
        EXPECT_EQ(Text("TXT_MSG").toStdString(), APP_Banner().toStdString()) << file.constData();
        form.reset();
    }
}

// The evaluator's failure text stays what it was, counted in the script it
// was given; only the history names the library.
TEST_F(LibraryCheckWindow, CalcStillReportsTheEvaluationsOwnFailure) {
    WriteLibrary("function broken( {\n");
    Open();
    EXPECT_EQ(CalcText("1+1"), "1+1\nSyntaxError: expected property name, got ';'\n@2:1");
    EXPECT_EQ(AfterBanner(), "QUORV.JS: SyntaxError: expected property name, got ';' @1:19\n1+1");
}

TEST_F(LibraryCheckWindow, AnEditAddsALineOnlyWhenTheOutcomeChanges) {
    WriteLibrary("function f(a) { return a * 2; }");
    Open();
    std::string history;

    Edit("function f(a) {\n  return a * ;\n}");
    history += "QUORV.JS (edited): SyntaxError: expected expression, got ';' @2:14";
    EXPECT_EQ(AfterBanner(), history);

    Edit("function f(a) {\n  return a * ;\n}");
    EXPECT_EQ(AfterBanner(), history) << "the same failure again";

    Edit("function f(a) {\n\n  return a * ;\n}");
    history += "\nQUORV.JS (edited): SyntaxError: expected expression, got ';' @3:14";
    EXPECT_EQ(AfterBanner(), history) << "the failure moved";

    EXPECT_EQ(CalcText("2"), "2\nSyntaxError: expected expression, got ';'\n@3:14");
    history += "\n2";

    Edit("function f(a) {\n  return a * 3;\n}");
    history += "\nQUORV.JS (edited): compiles";
    EXPECT_EQ(AfterBanner(), history);
    EXPECT_EQ(CalcText("f(2)"), "6");
    history += "\nf(2)";

    Edit("function f(a) { return a * 4; }");
    EXPECT_EQ(AfterBanner(), history) << "it compiled before";
}

TEST_F(LibraryCheckWindow, AnEditThatMendsTheFileSaysSo) {
    WriteLibrary("var b = 2 +* 3;");
    Open();
    Edit("var b = 2 * 3;");
    EXPECT_EQ(AfterBanner(), "QUORV.JS: SyntaxError: expected expression, got '*' @1:12\n"
                             "QUORV.JS (edited): compiles");
}

} // namespace
