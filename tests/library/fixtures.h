#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <ostream>
#include <unistd.h>
#include <utility>

// Writes a file under its name's own bytes, which need not be valid UTF-8.
inline bool WriteFileBytes(const QByteArray& path, const QByteArray& content) {
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (file == nullptr)
        return false;
    const bool written =
        std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && written;
}

inline bool WriteFileBytes(const QString& path, const QByteArray& content) {
    return WriteFileBytes(QFile::encodeName(path), content);
}

// Removes a file whose name QTemporaryDir's clean-up cannot spell (not UTF-8).
struct RemovedAtEnd {
    explicit RemovedAtEnd(QByteArray filePath) : path(std::move(filePath)) {}
    ~RemovedAtEnd() { ::unlink(path.constData()); }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;
    const QByteArray path;
};

// One row of a table: some bytes and what they must give.
template <typename Expected> struct BytesCase {
    const char* what;
    QByteArray bytes;
    Expected expected;
};

template <typename Expected>
std::ostream& operator<<(std::ostream& out, const BytesCase<Expected>& bytesCase) {
    return out << bytesCase.what;
}
