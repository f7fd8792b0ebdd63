// The program as QUORV64 runs it, closed by the window system while a sweep
// that would take a minute runs. It prints "closing" as it closes the window
// and, once Calc has returned, the last line of the input box.
#include "startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>

namespace {

template <typename Control> Control* Find(const QWidget* form, const char* name) {
    return form->findChild<Control*>(QLatin1String(name));
}

// What the window system's close button, Alt+F4 and the window manager do.
void CloseAsTheWindowSystemDoes(MIRTAL::MyForm* form) {
    std::puts("closing");
    std::fflush(stdout);
    QCloseEvent close;
    QCoreApplication::sendEvent(form->windowHandle(), &close);
}

void SweepAndClose() {
    MIRTAL::MyForm* form = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        form = form ? form : qobject_cast<MIRTAL::MyForm*>(window);
    QTest::mouseClick(Find<QAbstractButton>(form, "CHK_SIMPLE"), Qt::LeftButton);
    auto* input = Find<QPlainTextEdit>(form, "TXT_IN");
    input->setPlainText(
        QStringLiteral("const end = Date.now() + 5; while (Date.now() < end) {} x + y"));
    QTimer::singleShot(std::chrono::milliseconds(300), form,
                       [form] { CloseAsTheWindowSystemDoes(form); });
    QTest::mouseClick(Find<QAbstractButton>(form, "BTN_CALC"), Qt::LeftButton);
    std::puts(qPrintable(input->toPlainText().section(QLatin1Char('\n'), -1)));
    std::fflush(stdout);
}

} // namespace

int main(int, char** argv) {
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    QTimer::singleShot(0, &application, SweepAndClose);
    return APP_Run();
}
