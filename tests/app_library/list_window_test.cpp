/*
 * Writes small list files into the program folder, opens the window and checks what the two combo
 * boxes offer and what the insert button does to the input. The folder is scanned once, at
 * opening, whereas a list's content is read when it is chosen. A list without entries shows as one
 * empty item, not as an empty combo box.
 */
#include "library_window.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>

#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Used where the order of the lists is not part of what a test promises.
QStringList Sorted(QStringList items) {
    std::sort(items.begin(), items.end());
    return items;
}

class ListWindow : public LibraryWindow {
protected:
    // The files cover the cases that differ: plain lines, CR LF with an empty line between, a
    // single byte without a line end, and a name with a leading dot, which must not be offered.
    void SetUp() override {
        LibraryWindow::SetUp();
        WriteListFile("A.FNC", "a1\na2\n");
        WriteListFile("MATH.FNC", "m1\r\n\r\nm2\r\n");
        WriteListFile("Z.FNC", "z");
        WriteListFile(".x.FNC", "hidden\n");
    }
};

TEST_F(ListWindow, StartsWithMathChosenAndItsEntries) {
    Open();
    EXPECT_EQ(Sorted(Items("SEL_LST")), (QStringList{u"A.FNC"_s, u"MATH.FNC"_s, u"Z.FNC"_s}));
    EXPECT_EQ(Chosen("SEL_LST"), u"MATH.FNC"_s);
    // The empty line gives no item and the CR is not part of the entries.
    EXPECT_EQ(Items("SEL_FUNC"), (QStringList{u"m1"_s, u"m2"_s}));
    EXPECT_EQ(Find<QComboBox>("SEL_FUNC")->currentIndex(), 0);
}

TEST_F(ListWindow, ChoosingAListReadsItAnew) {
    Open();
    Choose("SEL_LST", u"A.FNC"_s);
    EXPECT_EQ(Items("SEL_FUNC"), (QStringList{u"a1"_s, u"a2"_s}));
    EXPECT_EQ(Find<QComboBox>("SEL_FUNC")->currentIndex(), 0);

    // A one-byte file gives no entry.
    Choose("SEL_LST", u"Z.FNC"_s);
    EXPECT_EQ(Items("SEL_FUNC"), QStringList{QString()});

    // Both files change after the scan: the edited one shows its new content once chosen, the new
    // one stays unknown. Z.FNC was chosen in between, so going back to A.FNC is a real change.
    WriteListFile("A.FNC", "edited\n");
    WriteListFile("NEW.FNC", "new\n");
    Choose("SEL_LST", u"A.FNC"_s);
    EXPECT_EQ(Items("SEL_FUNC"), QStringList{u"edited"_s});
    EXPECT_FALSE(Items("SEL_LST").contains(u"NEW.FNC"_s));
}

TEST_F(ListWindow, ListGoneSinceTheScanGivesOneEmptyItem) {
    Open();
    SetText("TXT_IN", u"1+1"_s);
    // The name is still offered after the file is gone, so choosing it has to cope with a failed
    // read and leave the input alone.
    ASSERT_TRUE(QFile::remove(programFolder.filePath(u"A.FNC"_s)));
    Choose("SEL_LST", u"A.FNC"_s);
    EXPECT_EQ(Items("SEL_FUNC"), QStringList{QString()});
    EXPECT_EQ(Text("TXT_IN"), u"1+1"_s);
}

TEST_F(ListWindow, ListNamedInAnotherEncodingOpens) {
    // The single byte e9 is not valid UTF-8, yet the list must offer the name with a readable é
    // and still find the file by its original bytes.
    const QByteArray name = "caf\xe9.FNC";
    WriteListFile(name, "x*y\n");
    Open();
    Choose("SEL_LST", u"caf\u00e9.FNC"_s);
    EXPECT_EQ(Items("SEL_FUNC"), QStringList{u"x*y"_s});
    // The temporary folder's own clean-up cannot name it.
    EXPECT_EQ(::unlink((QFile::encodeName(programFolder.path()) + '/' + name).constData()), 0);
}

TEST_F(ListWindow, InsertAppendsAndShiftReplaces) {
    Open();
    // Index 1 is "m2", so a plain click turns "abc" into "abcm2".
    Find<QComboBox>("SEL_FUNC")->setCurrentIndex(1);
    SetText("TXT_IN", u"abc"_s);
    // The caret's place does not matter: the entry goes to the end.
    Find<QPlainTextEdit>("TXT_IN")->moveCursor(QTextCursor::Start);
    Click("BTN_INS");
    EXPECT_EQ(Text("TXT_IN"), u"abcm2"_s);
    Click("BTN_INS");
    EXPECT_EQ(Text("TXT_IN"), u"abcm2m2"_s);
    Click("BTN_INS", Qt::ShiftModifier);
    EXPECT_EQ(Text("TXT_IN"), u"m2"_s);
    // Shift counts only while it is held.
    Click("BTN_INS");
    EXPECT_EQ(Text("TXT_IN"), u"m2m2"_s);
}

TEST_F(LibraryWindow, WithoutListFilesInsertOnlyEmptiesWithShift) {
    Open();
    EXPECT_EQ(Items("SEL_LST"), QStringList{QString()});
    EXPECT_EQ(Items("SEL_FUNC"), QStringList{QString()});
    SetText("TXT_IN", u"abc"_s);
    // The chosen entry is the empty item: appending it changes nothing, and replacing the input
    // with it empties the box.
    Click("BTN_INS");
    EXPECT_EQ(Text("TXT_IN"), u"abc"_s);
    Click("BTN_INS", Qt::ShiftModifier);
    EXPECT_EQ(Text("TXT_IN"), QString());
}

TEST_F(LibraryWindow, UnknownProgramFolderHasNoListFiles) {
    WriteListFile("MATH.FNC", "m1\n");
    // The file does exist, but with no program folder known it must not turn up.
    Open(QString());
    EXPECT_EQ(Items("SEL_LST"), QStringList{QString()});
    EXPECT_EQ(Items("SEL_FUNC"), QStringList{QString()});
}

} // namespace
