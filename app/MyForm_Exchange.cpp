// The export, the memory slots and the clipboard commands.
#include "BoxText.h"
#include "MyForm.h"
#include "PictureBox.h"
#include "clipboard.h"
#include "export.h"

#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSlider>

namespace MIRTAL {

namespace {
// Carries text and pictures between the form's boxes, a chosen file and the clipboard. The button
// handlers are thin: the memory slots copy plain text from and to the input box, and the export
// asks for a path, builds the bytes, then writes them. The file and clipboard calls return an
// Expected, whose error text goes to ShowProblem under one of these two titles.
const QString EXPORT_TITLE = QStringLiteral("Export");
const QString CLIPBOARD_TITLE = QStringLiteral("Clipboard");
} // namespace

void MyForm::SetUpExportDialog() {
    FSV_1D->setWindowTitle(QStringLiteral("Choose Export File"));
    FSV_1D->setAcceptMode(QFileDialog::AcceptSave);
    FSV_1D->setFileMode(QFileDialog::AnyFile);
    FSV_1D->setOption(QFileDialog::DontUseNativeDialog);
    FSV_1D->setNameFilters(EXP_FileTypes());
    // Added when the typed name has no suffix: "run" becomes "run.TXT".
    FSV_1D->setDefaultSuffix(QStringLiteral("TXT"));
}

void MyForm::BTN_1D_Export_Click() {
    if (FSV_1D->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = FSV_1D->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QByteArray content = EXP_ExportText(SEL_FMT->currentIndex(), INF_1D_Y->value());
    if (const Expected<void, QString> written = EXP_WriteFile(chosen.first(), content); !written)
        ShowProblem(EXPORT_TITLE, written.error());
}

void MyForm::SaveSlot(QPlainTextEdit* slot) {
    slot->setPlainText(BoxText(TXT_IN));
}

// Goes through PutIntoInput, as the Insert button does, while Paste sets the input's text
// directly.
void MyForm::LoadSlot(QPlainTextEdit* slot) {
    PutIntoInput(BoxText(slot));
}

void MyForm::BTN_SV1_Click() {
    SaveSlot(TXT_SV1);
}
void MyForm::BTN_LD1_Click() {
    LoadSlot(TXT_SV1);
}
void MyForm::BTN_SV2_Click() {
    SaveSlot(TXT_SV2);
}
void MyForm::BTN_LD2_Click() {
    LoadSlot(TXT_SV2);
}
void MyForm::BTN_SV3_Click() {
    SaveSlot(TXT_SV3);
}
void MyForm::BTN_LD3_Click() {
    LoadSlot(TXT_SV3);
}

void MyForm::BTN_PASTE_Click() {
    // Three outcomes: an error is shown, a success without text leaves the input as it was, and
    // text replaces the whole input. Hence the two dereferences below, one for the Expected and
    // one for the optional.
    const Expected<std::optional<QString>, QString> text = CLIP_Text();
    if (!text)
        ShowProblem(CLIPBOARD_TITLE, text.error());
    else if (*text)
        TXT_IN->setPlainText(**text);
}

void MyForm::BTN_COPY_Click() {
    if (const Expected<void, QString> put = CLIP_PutText(BoxText(TXT_IN)); !put)
        ShowProblem(CLIPBOARD_TITLE, put.error());
}

void MyForm::CopyGraph(const PictureBox* picture) {
    if (const Expected<void, QString> put = CLIP_PutGraph(picture->Image(), equation); !put)
        ShowProblem(CLIPBOARD_TITLE, put.error());
}

void MyForm::BTN_COPY1D_Click() {
    CopyGraph(IMG_1D);
}
void MyForm::BTN_COPY2D_Click() {
    CopyGraph(IMG_2D);
}

void MyForm::BTN_CLR_Click() {
    TXT_IN->clear();
}

void MyForm::BTN_ALLCLR_Click() {
    // The clipboard goes first: if it cannot be cleared, the boxes keep their text too.
    if (const Expected<void, QString> cleared = CLIP_Clear(); !cleared) {
        ShowProblem(CLIPBOARD_TITLE, cleared.error());
        return;
    }
    for (QPlainTextEdit* box :
         std::initializer_list<QPlainTextEdit*>{TXT_IN, TXT_MSG, TXT_SV1, TXT_SV2, TXT_SV3})
        box->clear();
}

// Shown without blocking: the handler has nothing left to do, and the box
// stays in front of the window until dismissed.
void MyForm::ShowProblem(const QString& title, const QString& text) {
    // On the heap, because open() returns at once and the box must outlive this call;
    // WA_DeleteOnClose then frees it.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

} // namespace MIRTAL
