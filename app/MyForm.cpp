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
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>

namespace MIRTAL {

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab (which may come as Backtab) turn the pages.
bool IsPageKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           (key->modifiers() & Qt::ControlModifier);
}

bool IsClick(const QEvent* event) {
    return event->type() == QEvent::MouseButtonPress ||
           event->type() == QEvent::MouseButtonRelease ||
           event->type() == QEvent::MouseButtonDblClick;
}

// What passes while an evaluation runs. Wheel steps over a picture: they
// zoom once it is done. Turning the pages, by a click on a tab or by the
// page keys, so that the progress on the Memory page can be watched.
InputGuard::Rule PassesWhileRunning(const QTabBar* tabs) {
    return [tabs](const QObject* receiver, const QEvent* event) {
        if (event->type() == QEvent::Wheel)
            return qobject_cast<const PictureBox*>(receiver) != nullptr;
        return IsPageKey(event) || (receiver == tabs && IsClick(event));
    };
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
    runner_ = std::make_unique<EvaluationRunner>(
        this, makeEvaluator, PassesWhileRunning(Child<QTabWidget>("TAB")->tabBar()));
    plot_ = std::make_unique<PlotWindow>(*runner_, this);
    ReportLoadedLibrary();
    TXT_IN->setFocus();
}

MyForm::~MyForm() = default;

// The page keys that no control took turn the pages from anywhere in the
// window, as they do from the pages themselves.
void MyForm::keyPressEvent(QKeyEvent* event) {
    if (IsPageKey(event)) {
        QCoreApplication::sendEvent(Child<QTabWidget>("TAB"), event);
        return;
    }
    QWidget::keyPressEvent(event);
}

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
