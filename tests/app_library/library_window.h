#pragma once

#include "window_fixture.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// The real window built over a program folder and a per-user data folder of
// the test's own, shown offscreen and driven as a user would drive it. Each
// test opens the window itself, once its files are written.
class LibraryWindow : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window as start-up does, with `folder` as the program's folder.
    void Open(const QString& folder);
    void Open() { Open(programFolder.path()); }

    void WriteListFile(const QByteArray& name, const QByteArray& content) const;
    void WriteLibrary(const QByteArray& content) const;
    QString LibraryFolder() const { return dataHome.filePath(QStringLiteral("QUORV")); }

    QStringList Items(const char* list) const;
    QString Chosen(const char* list) const;
    // Chooses an item as a user would; the list's handler runs.
    void Choose(const char* list, const QString& item) const;
    // Fails on a control that is not enabled, which a user could not click.
    void Click(const char* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    // Calc in Simple Mode, or over x and y from 0 to 1; returns TXT_IN after.
    QString Calc(const QString& expression, bool simple = true) const;

    QTemporaryDir programFolder;
    QTemporaryDir dataHome;

private:
    bool hadDataHome_ = false;
    QByteArray savedDataHome_;
};
