#pragma once

#include <QByteArrayView>
#include <QString>

// Standard output and standard error of a run from the command line.
class CliConsole {
public:
    explicit CliConsole(QString programName) : program_(std::move(programName)) {}

    // Writes the bytes as they are. A failure is complained about and
    // returns false.
    bool Out(QByteArrayView bytes) const;
    // The text as UTF-8, as it is, and a line break.
    void Error(const QString& text) const;
    // One line after the program's name.
    void Complain(const QString& problem) const;

private:
    QString program_;
};
