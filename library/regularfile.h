#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A file opened for reading only when it is a regular file, by its name's own
// bytes (which need not be valid UTF-8). A pipe or device under a list-file
// name can then neither block the program nor feed it without end.
class RegularFile {
public:
    explicit RegularFile(const QByteArray& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    // Why the file could not be opened; empty when it is open.
    QString ErrorString() const { return problem_; }
    // The size when it was opened.
    qint64 Size() const { return sizeAtOpen_; }
    // Up to maxSize bytes; 0 at the end, -1 on a read error.
    qint64 Read(char* data, qint64 maxSize);

private:
    int descriptor_ = -1;
    qint64 sizeAtOpen_ = 0;
    QString problem_;
};
