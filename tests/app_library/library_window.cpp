/*
 * Gives tests a window that reads its list files and its library from temporary folders, and
 * helpers to work its controls. The order is SetUp, then writing files, then Open, because the
 * window must find the files when it is built. Two process-wide values carry the folders to it,
 * exepath and XDG_DATA_HOME, and TearDown puts both back so that no later test inherits them.
 */
#include "library_window.h"

#include "exepath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>

#include <cstdio>

namespace {

bool WriteBytes(const QByteArray& path, const QByteArray& content) {
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (file == nullptr)
        return false;
    // Empty content counts as written, since 0 bytes asked for equals 0 bytes reported.
    const auto size = static_cast<size_t>(content.size());
    const bool written = std::fwrite(content.constData(), 1, size, file) == size;
    // The close comes first in the condition so that it also happens after a short write. Its
    // result matters because buffered bytes may not reach the disk until then.
    return std::fclose(file) == 0 && written;
}

} // namespace

void LibraryWindow::SetUp() {
    // Kept apart from the value, because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

void LibraryWindow::TearDown() {
    // The base class finishes while the test's own folders are still the ones in force.
    WindowTest::TearDown();
    exepath.clear();
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", savedDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

void LibraryWindow::Open(const QString& folder) {
    exepath = folder;
    ShowWindow();
}

// Names are bytes: a test may give one that is not UTF-8.
void LibraryWindow::WriteListFile(const QByteArray& name, const QByteArray& content) const {
    ASSERT_TRUE(WriteBytes(QFile::encodeName(programFolder.path()) + '/' + name, content))
        << name.constData();
}

void LibraryWindow::WriteLibrary(const QByteArray& content) const {
    ASSERT_TRUE(QDir().mkpath(LibraryFolder()));
    ASSERT_TRUE(
        WriteBytes(QFile::encodeName(LibraryFolder() + QStringLiteral("/QUORV.JS")), content));
}

QStringList LibraryWindow::Items(const char* list) const {
    const QComboBox* box = Find<QComboBox>(list);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

QString LibraryWindow::Chosen(const char* list) const {
    return Find<QComboBox>(list)->currentText();
}

void LibraryWindow::Choose(const char* list, const QString& item) const {
    QComboBox* box = Find<QComboBox>(list);
    const int index = box->findText(item, Qt::MatchExactly);
    // findText gives -1 for an unknown item, and setting that index would silently clear the
    // choice.
    ASSERT_GE(index, 0) << qPrintable(item);
    // Qt signals a change only if the index differs, so choosing the current item again does not
    // make the list be read anew.
    box->setCurrentIndex(index);
}

void LibraryWindow::Click(const char* control, Qt::KeyboardModifiers modifiers) const {
    ASSERT_TRUE(Widget(control)->isEnabled()) << control;
    WindowTest::Click(control, modifiers);
}

QString LibraryWindow::Calc(const QString& expression, bool simple) const {
    // The box toggles, so it is clicked only when it is in the wrong state; calls may therefore
    // switch modes freely.
    if (Find<QCheckBox>("CHK_SIMPLE")->isChecked() != simple)
        Click("CHK_SIMPLE");
    if (!simple)
        for (const auto& [name, value] : {std::pair{"NUM_X0", 0}, std::pair{"NUM_X1", 1},
                                          std::pair{"NUM_Y0", 0}, std::pair{"NUM_Y1", 1}})
            Find<QDoubleSpinBox>(name)->setValue(value);
    EXPECT_TRUE(Widget("BTN_CALC")->isEnabled());
    WindowTest::Calc(expression);
    return Text("TXT_IN");
}
