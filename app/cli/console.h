#pragma once

#include <QByteArrayView>
#include <QString>

// Which standard streams were closed when the program started.
struct ClosedStreams {
    bool out = false;
    bool err = false;
};

// Opens /dev/null on each standard descriptor that is closed, so that no
// file the toolkit opens later takes its number and receives what is meant
// for the user. Call before the toolkit starts.
ClosedStreams CLI_OpenClosedStandardStreams();

namespace MIRTAL {

// Standard output and standard error of a run from the command line.
class CliConsole {
public:
    CliConsole(QString programName, ClosedStreams closed)
        : program_(std::move(programName)), closed_(closed) {}

    // Writes the bytes as they are. A failure, a stream closed at start
    // included, is complained about and returns false.
    bool Out(QByteArrayView bytes) const;
    // The text as UTF-8, as it is, and a line break. Where standard error
    // was closed at start, standard output says so instead.
    void Error(const QString& text) const;
    // One line after the program's name.
    void Complain(const QString& problem) const;

private:
    QString program_;
    ClosedStreams closed_;
};

} // namespace MIRTAL
