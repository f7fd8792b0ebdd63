/*
 * Sweeps an expression in the window, exports one row through the save dialog and reads the file
 * back as lines. The sweep has to come first, since the export writes the row it left shown. Two
 * header lines precede the data, so index 2 is the first point, x = -1. Cancelling and a failed
 * write are judged by what is left in the folder and by the message box.
 */
#include "exchange_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class ExportWindow : public ExchangeWindow {
protected:
    QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The file's lines without their CR LF.
    static QList<QByteArray> LinesOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Text that ends in a line feed splits into one more, empty piece, which is dropped next;
        // kept, it would fail the CR check and make the count one too high.
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeLast();
        for (QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r'));
            line.chop(1);
        }
        return lines;
    }

    QTemporaryDir folder;
};

TEST_F(ExportWindow, WritesTheShownRowThroughTheSaveDialog) {
    SweepUnitSquare("x*x");
    const QString path = PathOf("row.TXT");
    ExportTo(path, [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Choose Export File");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList({"Text (*.TXT)", "Text CSV (*.CSV)", "C source (*.C)",
                               "C++ Source (*.CPP)", "All (*)"}));
        EXPECT_EQ(dialog.selectedNameFilter(), "Text (*.TXT)");
        EXPECT_EQ(dialog.defaultSuffix(), "TXT");
    });
    const QList<QByteArray> lines = LinesOf(path);
    // Two header lines and 101 points. The step is 2 / 100 = 0.02, so index 3 is x = -0.98 with x
    // * x = 0.9604.
    ASSERT_EQ(lines.size(), 103);
    EXPECT_EQ(lines[0], "// y : -1.00000000");
    EXPECT_EQ(lines[1], "// data,\t// ,x");
    EXPECT_EQ(lines[3], "0.9604,\t// ,-0.98000000");
    EXPECT_EQ(lines[102], "1,\t// ,1.00000000");
}

TEST_F(ExportWindow, AddsTheDefaultSuffixAndOffersTheLastNameAgain) {
    SweepUnitSquare("x*x");
    ExportTo(PathOf("first"));
    EXPECT_TRUE(QFile::exists(PathOf("first.TXT")));

    // Taken as the dialog opens, before the path is typed again, so the name stems from the first
    // export.
    QString offered;
    ExportTo(PathOf("first.TXT"),
             [&](QFileDialog& dialog) { offered = dialog.selectedFiles().value(0); });
    EXPECT_EQ(offered, PathOf("first.TXT"));
}

TEST_F(ExportWindow, WritesUnfoldedValuesWithFoldingOn) {
    SweepMode();
    Click("CHK_FOLD");
    ASSERT_TRUE(Find<QCheckBox>("CHK_FOLD")->isChecked());
    SweepUnitSquare("4*x*x");
    ExportTo(PathOf("folded.TXT"));
    const QList<QByteArray> lines = LinesOf(PathOf("folded.TXT"));
    ASSERT_EQ(lines.size(), 103);
    // At x = -1 the value is 4 * 1 = 4, and it must reach the file as 4 although the fold box is
    // ticked.
    EXPECT_EQ(lines[2], "4,\t// ,-1.00000000");
}

TEST_F(ExportWindow, WritesTheRowChosenWithTheSliderInTheChosenFormat) {
    SweepUnitSquare("x*y");
    ChooseFormat(2);
    auto* slider = Find<QSlider>("INF_1D_Y");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_Right);
    // Row 6 is y = -1 + 6 * 0.02 = -0.88, and its first point gives -1 * -0.88 = 0.88.
    ASSERT_EQ(slider->value(), 6);
    ExportTo(PathOf("row6.TXT"));
    const QList<QByteArray> lines = LinesOf(PathOf("row6.TXT"));
    ASSERT_EQ(lines.size(), 103);
    EXPECT_EQ(lines[0], "// y : -0.88000000");
    EXPECT_EQ(lines[2], "8.80000000e-001,\t// ,-1.00000000");
}

TEST_F(ExportWindow, CancellingTheDialogWritesNothing) {
    SweepUnitSquare("x*x");
    auto* dialog = Find<QFileDialog>("FSV_1D");
    // Queued before the click, so that it runs from the event loop once the dialog is up; a direct
    // call here would come before there is anything to cancel.
    QTimer::singleShot(0, form.get(), [dialog] { dialog->reject(); });
    Click("BTN_1D_Export");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(TakeMessage("Export"), QString());
}

TEST_F(ExportWindow, ReportsAFileThatCannotBeWritten) {
    SweepUnitSquare("x*x");
    // An ordinary file stands where the target path needs a folder, so the write fails whatever
    // rights the user running the test has.
    QFile plain(PathOf("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString target = PathOf("plain/row.TXT");
    ExportTo(target);
    EXPECT_TRUE(TakeMessage("Export").contains(target));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{"plain"});
}

} // namespace
