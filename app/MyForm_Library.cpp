// The function lists and the user script library.
#include "BoxText.h"
#include "EvaluationRunner.h"
#include "MyForm.h"
#include "exepath.h"
#include "listfiles.h"
#include "userlib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace MIRTAL {

void MyForm::ScanListFiles() {
    const ListScan scan = LIB_ScanListFiles(exepath);
    {
        const QSignalBlocker quiet(SEL_LST);
        SEL_LST->clear();
        // Each item keeps its file name's own bytes, which may not be UTF-8.
        for (qsizetype i = 0; i < scan.names.size(); ++i)
            SEL_LST->addItem(scan.names[i], scan.files[i]);
        SEL_LST->setCurrentIndex(scan.defaultIndex);
    }
    // Once, as choosing the list would, and also when there is none.
    RefillFunctions();
}

void MyForm::SEL_LST_SelectedIndexChanged() {
    RefillFunctions();
}

void MyForm::RefillFunctions() {
    const QStringList items = LIB_FunctionItems(exepath, SEL_LST->currentData().toByteArray());
    const QSignalBlocker quiet(SEL_FUNC);
    SEL_FUNC->clear();
    SEL_FUNC->addItems(items);
    SEL_FUNC->setCurrentIndex(0);
}

void MyForm::BTN_INS_Click() {
    PutIntoInput(SEL_FUNC->currentText());
}

void MyForm::LoadLibrary() {
    TXT_Library->setPlaceholderText(LIB_EmptyLibraryNote());
    TXT_Library->setPlainText(LIB_LoadUserLibrary());
}

namespace {

// Compiles the library on the evaluation thread; `check` is read once it
// has run.
EvaluationThread::Work LibraryCheck(const QString& library, Expected<void, QString>& check) {
    return [&library, &check](JsEvaluator::JsEval& engine) {
        check = LIB_CheckLibrary(engine, library);
    };
}

} // namespace

void MyForm::ReportLoadedLibrary() {
    const QString library = BoxText(TXT_Library);
    Expected<void, QString> check;
    // The window is being built: nothing to paint yet, and nothing to stop.
    if (!runner_->RunAtOnce(LibraryCheck(library, check)))
        return;
    libraryCheck_ = check;
    AddHistoryLine(LIB_LoadedLibraryLine(check));
}

void MyForm::CHK_EditLib_CheckedChanged() {
    const bool editing = CHK_EditLib->isChecked();
    TXT_Library->setReadOnly(!editing);
    if (editing)
        return;
    const QString library = BoxText(TXT_Library);
    Expected<void, QString> check;
    // A long library takes a while to compile: the window paints meanwhile.
    if (!runner_->Run(LibraryCheck(library, check)))
        return;
    AddHistoryLine(LIB_EditedLibraryLine(libraryCheck_, check));
    libraryCheck_ = check;
    QTimer::singleShot(0, this, &MyForm::ZoomPending);
}

void MyForm::AddHistoryLine(const std::optional<QString>& line) {
    if (!line)
        return;
    TrimHistory();
    const QString history = BoxText(TXT_MSG);
    const bool onItsOwnLine = history.isEmpty() || history.endsWith(u'\n');
    AppendText(TXT_MSG, onItsOwnLine ? *line : u'\n' + *line);
    TXT_MSG->moveCursor(QTextCursor::End);
}

} // namespace MIRTAL
