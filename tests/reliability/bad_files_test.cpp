// List files and the user library holding bytes no editor writes, read by the
// real window: the reading rules hold, nothing crashes, and Calc still works.
#include "library_window.h"
#include "listfiles.h"
#include "listreader.h"

#include <QComboBox>
#include <QRandomGenerator>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The fixed seed gives the same bytes on every run, so a failure can be repeated. The buffer
// starts uninitialized, which is fine because the loop writes each byte.
QByteArray Garbage(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& byte : bytes) {
        byte = char(random.bounded(256));
        // NUL and 0x1A would hide most of it.
        if (byte == 0 || byte == 0x1A)
            byte = 'x';
    }
    return bytes;
}

struct BadList {
    const char* name; // an identifier
    QByteArray content;
    std::optional<QStringList> entries; // none: as the reading rule gives them
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadList.
// It prints the name alone, as the content can run to 40 MiB.
void PrintTo(const BadList& list, std::ostream* out) {
    *out << list.name;
}

class BadListWindow : public LibraryWindow, public testing::WithParamInterface<BadList> {};

TEST_P(BadListWindow, ShowsTheEntriesOfTheReadingRuleAndInsertsThem) {
    WriteListFile("MATH.FNC", GetParam().content);
    Open();
    const QStringList items = Items("SEL_FUNC");
    // Without listed entries, the expectation is what LIB_ListEntries makes of the same bytes, so
    // the window is held to the reader's own result.
    EXPECT_EQ(items, GetParam().entries.value_or(LIB_ListEntries(GetParam().content)));
    // These bounds hold for each case, including those with no literal list. ASSERT stops at the
    // first bad entry, which keeps a garbage list from flooding the log.
    for (const QString& item : items) {
        ASSERT_FALSE(item.isEmpty());
        ASSERT_LE(item.size(), ListEntryReader::PIECE_LIMIT);
        ASSERT_FALSE(item.contains(u'\n') || item.contains(QChar(0)) || item.contains(QChar(0x1A)));
    }

    Find<QComboBox>("SEL_FUNC")->setCurrentIndex(items.size() - 1);
    Click("BTN_INS", Qt::ShiftModifier);
    // The box shows a CR as a line break and a no-break space as a space.
    EXPECT_EQ(Text("TXT_IN").size(), items.back().size());
    EXPECT_EQ(Calc(u"6*7"_s), u"42"_s);
}

// The explicit length keeps the byte: appending a plain "\0" literal would add nothing, as it
// reads as an empty string.
const QByteArray NUL("\0", 1);
// 41,943,040 bytes without a line break, to test the PIECE_LIMIT bound on entries.
constexpr qsizetype LONG_LINE = 40 << 20;

// A line that starts with NUL has nothing left to show, so "gh" gives no entry and the first case
// has two. In the third, one invalid byte turns the whole file to Windows-1252, where FF FE 80 are
// three separate characters.
INSTANTIATE_TEST_SUITE_P(
    Lists, BadListWindow,
    testing::Values(BadList{"NulHidesTheRestOfItsLine", "ab" + NUL + "cd\nef\n" + NUL + "gh\n",
                            QStringList{u"ab"_s, u"ef"_s}},
                    BadList{"EndOfFileByteEndsTheList", "a1\nb2\x1a\nc3\n",
                            QStringList{u"a1"_s, u"b2"_s}},
                    BadList{"InvalidUtf8ReadsAsWindows1252", "caf\xe9\n\xff\xfe\x80\n",
                            QStringList{u"caf\u00e9"_s, u"\u00ff\u00fe\u20ac"_s}},
                    BadList{"BinaryGarbage", Garbage(1 << 20, 8), std::nullopt},
                    BadList{"LongSingleLine", QByteArray(LONG_LINE, 'x'), std::nullopt}),
    [](const testing::TestParamInfo<BadList>& test) { return test.param.name; });

struct BadLibrary {
    const char* name; // an identifier
    QByteArray content;
    QString shown; // the text of TXT_Library
    QString expression;
    std::optional<QString> result; // none: a failure after the expression
};

void PrintTo(const BadLibrary& library, std::ostream* out) {
    *out << library.name;
}

class BadLibraryWindow : public LibraryWindow, public testing::WithParamInterface<BadLibrary> {};

// The library is written before the window opens, so that the text is there to load. The shown
// text is checked apart from the calculation, since a library can load in full and still make each
// expression fail.
TEST_P(BadLibraryWindow, LoadsTheTextUpToNulAndCalcGivesAResultOrAFailure) {
    WriteLibrary(GetParam().content);
    Open();
    EXPECT_EQ(Text("TXT_Library"), GetParam().shown);
    const QString text = Calc(GetParam().expression);
    if (GetParam().result) {
        EXPECT_EQ(text, *GetParam().result);
    } else {
        // A failure keeps the expression, then a line break, then at least one character of
        // description.
        EXPECT_TRUE(text.startsWith(GetParam().expression + u'\n')) << qPrintable(text);
        EXPECT_GT(text.size(), GetParam().expression.size() + 1);
    }
}

// Were "garbage" evaluated, it would be an unknown name and k() would fail instead of giving 5.
// Unlike in a list, 0x1A does not end the library: it stays in the text and breaks the script. ED
// B0 80 encodes a lone surrogate, which is invalid UTF-8, so it reads as three characters and
// s.length is 3.
INSTANTIATE_TEST_SUITE_P(
    Libraries, BadLibraryWindow,
    testing::Values(BadLibrary{"NulEndsTheLibrary", "function k(){return 5}" + NUL + "garbage",
                               u"function k(){return 5}"_s, u"k()"_s, u"5"_s},
                    BadLibrary{"EndOfFileByteIsAnIllegalCharacter", "var k=1;\x1a",
                               u"var k=1;\u001a"_s, u"k"_s, std::nullopt},
                    BadLibrary{"InvalidUtf8ReadsAsWindows1252", "var s='caf\xe9';",
                               u"var s='caf\u00e9';"_s, u"s"_s, u"caf\u00e9"_s},
                    BadLibrary{"LoneSurrogateInUtf8ReadsAsWindows1252", "var s='\xed\xb0\x80';",
                               u"var s='\u00ed\u00b0\u20ac';"_s, u"s.length"_s, u"3"_s}),
    [](const testing::TestParamInfo<BadLibrary>& test) { return test.param.name; });

// Either outcome is accepted, because random bytes need not parse as a script. What matters is
// that the window answers with 2 or with a failure after the typed text.
TEST_F(LibraryWindow, BinaryGarbageLibraryLeavesCalcWorkingOrFailingCleanly) {
    WriteLibrary(Garbage(1 << 20, 26));
    Open();
    const QString text = Calc(u"1+1"_s);
    EXPECT_TRUE(text == u"2"_s || text.startsWith(u"1+1\n"_s)) << qPrintable(text.left(200));
}

} // namespace
