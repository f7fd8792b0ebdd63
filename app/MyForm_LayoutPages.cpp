// The four pages of the tab control.
#include "Controls.h"
#include "MyForm.h"
#include "PictureBox.h"
#include "formats.h"
#include "store.h"
#include "threshold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace MIRTAL {

namespace {

// Makes the controls of the four tab pages, with rectangles in design pixels relative to the page.
// Each page method stores the controls used later in form members, sets their starting state and
// then calls Place, which needs the scale factors to be set already. Buttons without a member are
// found later by object name, so a name changed here must also change in Subscribe and
// SetTabOrder. The sliders, the export button and the threshold button start disabled.
PictureBox* MakePicture(QWidget* parent, const char* name) {
    auto* picture = new PictureBox(parent);
    picture->setObjectName(QLatin1String(name));
    return picture;
}

// A slot is a small box with no room given to a scroll bar; longer text still scrolls with the
// cursor. Tab leaves it, as in the input box.
QPlainTextEdit* MakeSlot(QWidget* parent, const char* name) {
    QPlainTextEdit* slot = MakeTextBox(parent, name);
    slot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slot->setTabChangesFocus(true);
    return slot;
}

} // namespace

void MyForm::PlaceMemoryPage(QWidget* page) {
    SEL_LST = MakeList(page, "SEL_LST");
    SEL_FUNC = MakeList(page, "SEL_FUNC");
    TXT_SV1 = MakeSlot(page, "TXT_SV1");
    TXT_SV2 = MakeSlot(page, "TXT_SV2");
    TXT_SV3 = MakeSlot(page, "TXT_SV3");
    SEL_FMT = MakeList(page, "SEL_FMT");
    {
        // Adding the first item to an empty list makes it the current one, which would signal a
        // change. The braces end the blocking once the list is filled.
        const QSignalBlocker quiet(SEL_FMT);
        // The order matters: the export and RunSweep receive the format as its index in this list.
        for (const char* format : CALC_FORMATS)
            SEL_FMT->addItem(QLatin1String(format));
        // Undoes the automatic choice of the first item, so no format is selected at the start.
        SEL_FMT->setCurrentIndex(-1);
    }
    CHK_FOLD = MakeCheckBox(page, "CHK_FOLD", QStringLiteral("Folding"), false);
    CHK_FOLD->setEnabled(false);
    PRG_RUN = new QProgressBar(page);
    PRG_RUN->setObjectName(QStringLiteral("PRG_RUN"));
    PRG_RUN->setRange(0, 100);
    PRG_RUN->setValue(0);
    PRG_RUN->setTextVisible(false);

    Place({
        {MakeButton(page, "BTN_INS", QStringLiteral("Insert")), 0, 0, 60, 20},
        {SEL_LST, 70, 0, 280, 22},
        {SEL_FUNC, 70, 25, 280, 22},
        {MakeButton(page, "BTN_SV1", QStringLiteral("Save 1")), 0, 50, 60, 20},
        {MakeButton(page, "BTN_LD1", QStringLiteral("Load 1")), 0, 70, 60, 20},
        {TXT_SV1, 70, 50, 280, 40},
        {MakeButton(page, "BTN_SV2", QStringLiteral("Save 2")), 0, 95, 60, 20},
        {MakeButton(page, "BTN_LD2", QStringLiteral("Load 2")), 0, 115, 60, 20},
        {TXT_SV2, 70, 95, 280, 40},
        {MakeButton(page, "BTN_SV3", QStringLiteral("Save 3")), 0, 140, 60, 20},
        {MakeButton(page, "BTN_LD3", QStringLiteral("Load 3")), 0, 160, 60, 20},
        {TXT_SV3, 70, 140, 280, 40},
        {SEL_FMT, 70, 185, 70, 22},
        {CHK_FOLD, 160, 190, 60, 18},
        {MakeLabel(page, "LBL_FMT", QStringLiteral("Format")), 1, 190, 40, 14},
        {PRG_RUN, 0, 240, 350, 10},
    });
}

void MyForm::PlaceGraph1DPage(QWidget* page) {
    IMG_1D = MakePicture(page, "IMG_1D");
    // The top is GRID_SIZE - 1, the last index when counting from 0; Draw_1D and the export pass
    // the slider's setting on unchanged.
    INF_1D_Y = MakeSlider(page, "INF_1D_Y", GRID_SIZE - 1, 5);
    INF_1D_Y->setEnabled(false);
    BTN_1D_Export = MakeButton(page, "BTN_1D_Export", QStringLiteral("Export"));
    BTN_1D_Export->setEnabled(false);
    INF_1D_1A = MakeReadoutBox(page, "INF_1D_1A");
    INF_1D_1B = MakeReadoutBox(page, "INF_1D_1B");
    INF_1D_2 = MakeReadoutBox(page, "INF_1D_2");
    Place({
        {IMG_1D, 0, 0, 202, 202},
        {INF_1D_Y, 0, 205, 300, 45},
        {BTN_1D_Export, 300, 205, 50, 23},
        {INF_1D_1A, 210, 0, 140, 40},
        {INF_1D_1B, 210, 40, 140, 100},
        {INF_1D_2, 210, 140, 140, 60},
    });
}

void MyForm::PlaceGraph2DPage(QWidget* page) {
    IMG_2D = MakePicture(page, "IMG_2D");
    INF_2D_1 = MakeReadoutBox(page, "INF_2D_1");
    INF_2D_2 = MakeReadoutBox(page, "INF_2D_2");
    INF_2D_Z = MakeSlider(page, "INF_2D_Z", GRAPH_LEVEL_TOP, 15);
    INF_2D_Z->setEnabled(false);
    // A starting caption; BTN_2D_Z_Click replaces it with that of the mode it switches to.
    BTN_2D_Z = MakeButton(page, "BTN_2D_Z", QStringLiteral("-"));
    BTN_2D_Z->setEnabled(false);
    Place({
        {IMG_2D, 0, 0, 202, 202},
        {INF_2D_1, 210, 0, 140, 120},
        {INF_2D_2, 210, 120, 140, 80},
        {INF_2D_Z, 0, 205, 300, 45},
        {BTN_2D_Z, 300, 205, 50, 23},
    });
}

void MyForm::PlaceLibraryPage(QWidget* page) {
    CHK_EditLib = MakeCheckBox(page, "CHK_EditLib", QStringLiteral("Edit"), false);
    TXT_Library = MakeCodeBox(page, "TXT_Library");
    TXT_Library->setFont(MonospaceFont());
    // Must agree with the unchecked Edit box above, because the handler changes this state only
    // when the box is toggled.
    TXT_Library->setReadOnly(true);
    TXT_Library->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeepTabKey(TXT_Library);
    Place({
        {CHK_EditLib, 2, 2, 43, 18},
        {TXT_Library, 0, 20, 350, 230},
    });
}

} // namespace MIRTAL
