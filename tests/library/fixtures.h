#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

// Writes a file under its name's own bytes, which need not be valid UTF-8.
inline bool writeFileBytes(const QByteArray& path, const QByteArray& content) {
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (file == nullptr)
        return false;
    const bool written =
        std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && written;
}

inline bool writeFileBytes(const QString& path, const QByteArray& content) {
    return writeFileBytes(QFile::encodeName(path), content);
}
