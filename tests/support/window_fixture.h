#pragma once

#include "MyForm.h"
#include "qstring_print.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class QPlainTextEdit;

// One shown window over a reset result store.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { ShowWindow(); }
    void TearDown() override;

    // Resets the result store and shows a new window over MakeEvaluator().
    void ShowWindow();
    // The evaluators the window runs; a test may give them other limits.
    virtual MIRTAL::MyForm::EvaluatorFactory MakeEvaluator() const {
        return MIRTAL::MyForm::NewEvaluator;
    }

    template <typename Control> Control* Find(const char* name) const {
        Control* control = form->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QWidget* Widget(const char* name) const { return Find<QWidget>(name); }

    QString Text(const char* name) const;
    void SetText(const char* name, const QString& text) const;
    void Click(const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void Calc(const QString& expression) const;
    void ChooseFormat(int index) const;
    // Unticks Simple Mode, as a user would.
    void SweepMode() const;
    void Sweep(const QString& expression) const;
    // Ticks "Edit" and types nothing: the text is set through the box.
    void SetLibrary(const QString& text) const;
    void ShowPage(int index) const;
    QRgb Pixel(const char* picture, int x, int y) const;

    std::unique_ptr<MIRTAL::MyForm> form;
};
