/*
 * Drives the real main window for the tests: controls are found by object name, then clicked,
 * filled or read as a user would. ShowWindow must come first, and TearDown destroys the form. Calc
 * and Sweep build on the smaller steps.
 */
#include "window_fixture.h"
#include "grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

void WindowTest::ShowWindow() {
    // The results and grid live outside the form and outlast it, so they are cleared before a new
    // window is made, lest a test see its predecessor's values.
    CALC_Reset(ret_1d);
    CALC_Reset(ret_2d);
    CALC_SetGrid(0, 0, 0, 0);
    form = std::make_unique<MIRTAL::MyForm>(MakeEvaluator());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::TearDown() {
    form.reset();
}

QString WindowTest::Text(const char* name) const {
    return Find<QPlainTextEdit>(name)->toPlainText();
}

void WindowTest::SetText(const char* name, const QString& text) const {
    Find<QPlainTextEdit>(name)->setPlainText(text);
}

void WindowTest::Click(const char* name, Qt::KeyboardModifiers modifiers) const {
    QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton, modifiers);
}

void WindowTest::Calc(const QString& expression) const {
    SetText("TXT_IN", expression);
    Click("BTN_CALC");
}

void WindowTest::ChooseFormat(int index) const {
    Find<QComboBox>("SEL_FMT")->setCurrentIndex(index);
}

void WindowTest::SweepMode() const {
    // A click toggles the box, so its state is checked first; calling this twice still leaves
    // sweep mode on.
    if (Find<QCheckBox>("CHK_SIMPLE")->isChecked())
        Click("CHK_SIMPLE");
}

void WindowTest::Sweep(const QString& expression) const {
    SweepMode();
    Calc(expression);
}

void WindowTest::SetLibrary(const QString& text) const {
    ShowPage(3);
    if (!Find<QCheckBox>("CHK_EditLib")->isChecked())
        Click("CHK_EditLib");
    SetText("TXT_Library", text);
}

void WindowTest::ShowPage(int index) const {
    Find<QTabWidget>("TAB")->setCurrentIndex(index);
}

// On a scaled screen the grab holds device pixels; x and y are the picture's.
QRgb WindowTest::Pixel(const char* picture, int x, int y) const {
    const QImage shot = Widget(picture)->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Adding 0.5 aims at the pixel's middle: at ratio 1.5, x=1 gives 2.25, so column 2.
    return shot.pixel(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
}
