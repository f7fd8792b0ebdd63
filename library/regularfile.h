#pragma once

#include "expected.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A file opened for reading only when it is a regular file, by its name's own
// bytes (which need not be valid UTF-8). A pipe or device under a list-file
// name can then neither block the program nor feed it without end.
class RegularFile {
public:
    // The open file, or why it could not be opened.
    static Expected<RegularFile, QString> Open(const QByteArray& path);

    ~RegularFile();
    // Moved once, out of Open's result; the moved-from file closes nothing.
    RegularFile(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile& operator=(RegularFile&&) = delete;

    // The size when it was opened.
    qint64 Size() const { return sizeAtOpen_; }
    // Up to maxSize bytes; 0 at the end, -1 on a read error.
    qint64 Read(char* data, qint64 maxSize);

private:
    RegularFile(int descriptor, qint64 size) : descriptor_(descriptor), sizeAtOpen_(size) {}

    int descriptor_;
    qint64 sizeAtOpen_;
};
