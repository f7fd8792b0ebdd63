/*
 * Checks how the window treats the user's library: the folder made on a first run, the note in an
 * empty box, the decoding of the file, and edits typed into the box. Most tests write the file,
 * open the window and then calculate an expression that calls into the library, so the result
 * tells which text was in force. Sweeps are checked through the global grids ret_2d and pos_xy.
 */
#include "library_window.h"
#include "store.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TEST_F(LibraryWindow, FirstRunMakesTheEmptyLibraryFolder) {
    Open();
    EXPECT_TRUE(QFileInfo(LibraryFolder()).isDir());
    // Hidden entries are counted too, so a stray dot file would fail the test; "." and ".." are
    // not.
    EXPECT_TRUE(
        QDir(LibraryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(Text("TXT_Library"), QString());
    EXPECT_TRUE(Find<QPlainTextEdit>("TXT_Library")->isReadOnly());
    EXPECT_FALSE(Find<QCheckBox>("CHK_EditLib")->isChecked());
}

// The empty box says where the library file would be, in the box itself.
TEST_F(LibraryWindow, EmptyLibraryPageSaysWhereTheFileIs) {
    // With XDG_DATA_HOME unset the data folder is derived from HOME, which points into the
    // temporary folder while the window opens. HOME is put back right after; TearDown takes care
    // of the other variable.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dataHome.path()));
    qunsetenv("XDG_DATA_HOME");
    Open();
    qputenv("HOME", savedHome);
    auto* library = Find<QPlainTextEdit>("TXT_Library");
    EXPECT_EQ(library->placeholderText(), u"~/.local/share/QUORV/QUORV.JS is empty or missing"_s);

    Find<QTabWidget>("TAB")->setCurrentIndex(3);
    // Counts the pixels that differ from the bottom right one, which is taken as background
    // because the note does not reach that far. Only the viewport is grabbed, so the frame adds
    // nothing.
    const auto inkOf = [library] {
        const QImage shot = library->viewport()->grab().toImage();
        const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
        qsizetype ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += shot.pixel(x, y) != paper;
        return ink;
    };
    EXPECT_GT(inkOf(), 0) << "the note shows while the box is read-only and empty";
    // A space draws nothing but makes the box non-empty, so pixels still found would belong to the
    // note.
    library->setPlainText(u" "_s);
    EXPECT_EQ(inkOf(), 0) << "and goes once there is text";
}

TEST_F(LibraryWindow, LibraryWithCrLfShowsLinesAndServesEvaluations) {
    WriteLibrary("function f(a) {\r\n    return a + 1;\r\n}\r\n");
    Open();
    // Three line ends make four blocks, the last one empty; a CR taken as a line end of its own
    // would give more.
    EXPECT_EQ(Find<QPlainTextEdit>("TXT_Library")->blockCount(), 4);
    EXPECT_EQ(Calc(u"f(1)"_s), u"2"_s);
}

// Kept as a character, the mark is white space to the script; read as three
// Windows-1252 characters it would break every evaluation.
TEST_F(LibraryWindow, LibraryWithByteOrderMarkStillEvaluates) {
    // The literal is split because the "f" of "function" is a hex digit and would be read as part
    // of the last escape.
    WriteLibrary("\xef\xbb\xbf"
                 "function f() { return 5; }");
    Open();
    EXPECT_EQ(Calc(u"f()"_s), u"5"_s);
}

TEST_F(LibraryWindow, EditedLibraryServesTheNextCalcForThisRunOnly) {
    WriteLibrary("function f(a) { return a * 2; }");
    Open();
    ASSERT_EQ(Calc(u"f(21)"_s), u"42"_s);

    auto* library = Find<QPlainTextEdit>("TXT_Library");
    // Typed while the box is read-only, so it must leave no trace.
    QTest::keyClicks(library, u"ignored"_s);
    EXPECT_EQ(library->toPlainText(), u"function f(a) { return a * 2; }"_s);

    Click("CHK_EditLib");
    ASSERT_FALSE(library->isReadOnly());
    library->selectAll();
    QTest::keyClicks(library, u"function f(a) {"_s);
    QTest::keyClick(library, Qt::Key_Return);
    QTest::keyClick(library, Qt::Key_Tab);
    QTest::keyClicks(library, u"return a * 3; }"_s);
    EXPECT_EQ(library->toPlainText(), u"function f(a) {\n\treturn a * 3; }"_s);
    // 21 * 3 = 63 while editing is still on: the next Calc takes the text as it stands, without
    // waiting for the box to be unticked.
    EXPECT_EQ(Calc(u"f(21)"_s), u"63"_s);

    Click("CHK_EditLib");
    EXPECT_TRUE(library->isReadOnly());
    EXPECT_EQ(Calc(u"f(21)"_s), u"63"_s);

    // A new window reads the file again and gives 21 * 2 = 42, so the edit did not reach the disk.
    form.reset();
    Open();
    EXPECT_EQ(Calc(u"f(21)"_s), u"42"_s);
}

// Declarations that may not be repeated in one scope, and state that must
// not survive from one point to the next.
TEST_F(LibraryWindow, SweepUsesLibraryDeclarationsFreshAtEveryPoint) {
    // The call raises calls to 1, so calls - 1 adds 0 and the value is 2 * x + y. Were the counter
    // kept, the second point would already be 1 too high; were the scope kept, declaring K again
    // would throw.
    WriteLibrary("const K = 2;\nlet calls = 0;\n"
                 "class P { static v(x, y) { calls++; return K * x + y + (calls - 1); } }\n");
    Open();
    ASSERT_EQ(Calc(u"P.v(x, y)"_s, false), u"P.v(x, y)"_s);
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j) {
            // The first index runs along x and the second along y, as the two positions in the
            // next check show.
            ASSERT_EQ(ret_2d[i][j].err, 0) << i << ", " << j;
            ASSERT_NEAR(ret_2d[i][j].val, 2 * pos_xy[i].x + pos_xy[j].y, 1e-9) << i << ", " << j;
        }
}

} // namespace
