#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What a finished run of the program left behind.
struct ProgramRun {
    int status = -1; // -1 when it did not end by itself
    QByteArray out;
    QByteArray err;
};

struct ProgramStart {
    QString program = QStringLiteral(QUORV64_PATH);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString folder;     // the working folder; the test's own when empty
    QString outputFile; // standard output goes there instead of being read
};

// Runs the built program as its own process and waits for it to end.
ProgramRun RunProgram(const QStringList& arguments, const ProgramStart& start = {});

// The text of the line printed to standard error, or a marker when there are
// more lines or none.
QString OnlyLine(const QByteArray& err);

// Each run works in a folder of the test's own, where outputs would land.
class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override { start.folder = folder.path(); }

    ProgramRun Run(const QStringList& arguments) const { return RunProgram(arguments, start); }
    // The names in the folder, hidden ones too.
    QStringList Written() const;
    // A file's bytes in the folder; none where it cannot be read.
    QByteArray FileBytes(const QString& name) const;

    QTemporaryDir folder;
    ProgramStart start;
};
