#pragma once

#include "MyForm.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class QFileDialog;
class QImage;

// The real window, shown offscreen, driven as a user would drive it.
class ExchangeWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control> Control* Find(const char* name) const {
        auto* control = form->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Click(const char* button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    QString Text(const char* box) const;
    void SetText(const char* box, const QString& text) const;

    // Calc with Simple Mode off over x and y from -1 to 1.
    void Sweep(const QString& expression) const;

    // Presses "Export" and answers the save dialog by typing `path` and
    // confirming; `look` sees the dialog first, as it opened.
    void ExportTo(
        const QString& path,
        const std::function<void(QFileDialog&)>& look = [](QFileDialog&) {}) const;

    static void Answer(QFileDialog& dialog, const QString& path, bool replacing,
                       const std::function<void(QFileDialog&)>& look);

    // The message box the window shows with this title, closed once read;
    // empty when there is none.
    QString TakeMessage(const QString& title) const;

    QImage Picture(const char* name) const;

    std::unique_ptr<MIRTAL::MyForm> form;
};
