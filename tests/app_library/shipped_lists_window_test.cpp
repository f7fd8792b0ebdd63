/*
 * Runs the entries of the real list files through the window and checks that they calculate. The
 * window is opened on the folder LIB_ExecutableFolder() gives, not on the temporary one. MATH.FNC
 * is judged by the global grid ret_2d that a sweep fills, DEMO.FNC by the text left in the input
 * box.
 */
#include "exepath.h"
#include "library_window.h"
#include "store.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

// Every shipped entry must work as it stands: MATH.FNC over the grid, DEMO.FNC
// in Simple Mode. A failure would be appended to the input box.
class ShippedLists : public LibraryWindow {
protected:
    void SetUp() override {
        LibraryWindow::SetUp();
        Open(LIB_ExecutableFolder());
    }

    QStringList EntriesOf(const QString& list) const {
        Choose("SEL_LST", list);
        return Items("SEL_FUNC");
    }
};

int ValidCells() {
    int valid = 0;
    for (const auto& column : ret_2d)
        for (const ret_cell& cell : column)
            valid += cell.err == 0 ? 1 : 0;
    return valid;
}

TEST_F(ShippedLists, MathIsChosenAndEveryEntryDrawsAMap) {
    ASSERT_EQ(Chosen("SEL_LST"), u"MATH.FNC"_s);
    const QStringList entries = Items("SEL_FUNC");
    // Without a lower bound, a missing or empty list would let the loop pass with next to nothing
    // tested.
    ASSERT_GE(entries.size(), 30);
    for (const QString& entry : entries) {
        // A sweep leaves the input as it was, so any difference is an appended failure.
        EXPECT_EQ(Calc(entry, false), entry);
        // Some points may be undefined, hence nine tenths. The product is formed before the
        // division, as 9 / 10 alone would be 0 in integers.
        EXPECT_GT(ValidCells(), GRID_SIZE * GRID_SIZE * 9 / 10) << qPrintable(entry);
    }
}

TEST_F(ShippedLists, EveryDemoEntryGivesANumber) {
    const QStringList entries = EntriesOf(u"DEMO.FNC"_s);
    ASSERT_GE(entries.size(), 10);
    for (const QString& entry : entries) {
        bool number = false;
        Calc(entry).toDouble(&number);
        EXPECT_TRUE(number) << qPrintable(entry) << " gave " << qPrintable(Text("TXT_IN"));
    }
}

} // namespace
