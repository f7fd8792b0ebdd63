/*
 * Runs the program as a child process and gathers its status and streams, with helpers that check
 * for a single error line and look into the test's folder.
 */
#include "program.h"

#include <QDir>
#include <QFile>
#include <QProcess>

ProgramRun RunProgram(const QStringList& arguments, const ProgramStart& start) {
    QProcess process;
    process.setProcessEnvironment(start.environment);
    process.setWorkingDirectory(start.folder);
    if (!start.outputFile.isEmpty())
        process.setStandardOutputFile(start.outputFile);
    process.start(start.program, arguments);
    ProgramRun run;
    // A program that does not start or outlasts 60 seconds gives status -1 and empty streams.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // A crash keeps the status at -1 but still returns its output.
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

QString OnlyLine(const QByteArray& err) {
    // Both "a" and "a\nb\n" give the marker.
    if (err.count('\n') != 1 || !err.endsWith('\n'))
        return QStringLiteral("<not one line: %1>").arg(QString::fromUtf8(err));
    return QString::fromUtf8(err.chopped(1));
}

QStringList ProgramFolderTest::Written() const {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray ProgramFolderTest::FileBytes(const QString& name) const {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
