#pragma once

#include "MyForm.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QComboBox;
class QPlainTextEdit;

// The real window built over a program folder and a per-user data folder of
// the test's own, shown offscreen and driven as a user would drive it.
class LibraryWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window as start-up does, with `folder` as the program's folder.
    void Open(const QString& folder);
    void Open() { Open(programFolder.path()); }

    void WriteListFile(const QByteArray& name, const QByteArray& content) const;
    void WriteLibrary(const QByteArray& content) const;
    QString LibraryFolder() const { return dataHome.filePath(QStringLiteral("QUORV")); }

    template <typename Control> Control* Find(const char* name) const {
        auto* control = form->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QStringList Items(const char* list) const;
    QString Chosen(const char* list) const;
    // Chooses an item as a user would; the list's handler runs.
    void Choose(const char* list, const QString& item) const;
    void Click(const char* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    QString Text(const char* box) const;
    void SetText(const char* box, const QString& text) const;

    // Calc in Simple Mode, or over x and y from 0 to 1; returns TXT_IN after.
    QString Calc(const QString& expression, bool simple = true) const;

    QTemporaryDir programFolder;
    QTemporaryDir dataHome;
    std::unique_ptr<MIRTAL::MyForm> form;

private:
    bool hadDataHome = false;
    QByteArray savedDataHome;
};
