// Construction of the window and its end.
#include "MyForm.h"
#include "EvaluationRunner.h"
#include "PictureBox.h"
#include "banner.h"
#include "picture.h"
#include "plot/PlotWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace MIRTAL {

namespace {

// Wheel steps over a picture pass while an evaluation runs: they zoom once it
// is done.
bool WheelOverPicture(const QObject* receiver, const QEvent* event) {
    return event->type() == QEvent::Wheel && qobject_cast<const PictureBox*>(receiver);
}

} // namespace

MyForm::MyForm(const EvaluatorFactory& makeEvaluator, QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    SetUpEditors();
    SEL_FMT->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Quorv"));
    TXT_MSG->setPlainText(APP_Banner());
    MakePictures();
    ScanListFiles();
    LoadLibrary();
    runner_ = std::make_unique<EvaluationRunner>(this, makeEvaluator, WheelOverPicture);
    plot_ = std::make_unique<PlotWindow>(*runner_, this);
    ReportLoadedLibrary();
    TXT_IN->setFocus();
}

MyForm::~MyForm() = default;

std::unique_ptr<JsEvaluator::JsEval> MyForm::NewEvaluator() {
    return std::make_unique<JsEvaluator::JsEval>();
}

void MyForm::MakePictures() {
    for (PictureBox* picture : {IMG_1D, IMG_2D})
        picture->SetImage(GRAPH_WhitePicture(picture->size()));
}

// The window closes and the event loop ends; whoever owns the window then
// releases it, and the evaluator with it.
void MyForm::BTN_EXIT_Click() {
    close();
}

void MyForm::PutIntoInput(const QString& text) {
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) {
        TXT_IN->setPlainText(text);
        return;
    }
    AppendText(TXT_IN, text);
}

void MyForm::AppendText(QPlainTextEdit* box, const QString& text) {
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

} // namespace MIRTAL
