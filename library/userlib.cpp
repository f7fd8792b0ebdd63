#include "userlib.h"

#include "regularfile.h"
#include "text8bit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <new>

namespace {
// The size is a signed 32-bit value where the file format comes from.
constexpr qint64 LIBRARY_FILE_LIMIT = qint64(1) << 31;
} // namespace

QString LIB_UserLibraryPath() {
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || QDir::isRelativePath(dataFolder))
        return QString();
    return dataFolder + QStringLiteral("/QUORV/QUORV.JS");
}

QString LIB_EmptyLibraryNote() {
    QString path = LIB_UserLibraryPath();
    if (path.isEmpty())
        return QString();
    const QString home = QDir::homePath();
    if (home != QDir::rootPath() && path.startsWith(home + u'/'))
        path.replace(0, home.size(), u'~');
    return path + QStringLiteral(" is empty or missing");
}

QString LIB_LoadUserLibrary() {
    const QString path = LIB_UserLibraryPath();
    if (path.isEmpty())
        return QString();
    // A fresh account may not have its data folder yet; the base directory
    // rules ask for it to be made, private, when something is to go there.
    const QString folder = QFileInfo(path).path();
    const QString dataFolder = QFileInfo(folder).path();
    if (!QFileInfo::exists(dataFolder) && QDir().mkpath(dataFolder))
        QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    QDir().mkdir(folder);

    return LIB_ReadLibraryFile(path).value_or(QString());
}

Expected<QString, QString> LIB_ReadLibraryFile(const QString& path) {
    Expected<RegularFile, QString> file = RegularFile::Open(QFile::encodeName(path));
    if (!file)
        return Unexpected(file.error());
    if (file->Size() >= LIBRARY_FILE_LIMIT)
        return Unexpected(qt_error_string(EFBIG));
    // A file that grew since it was opened is read up to its size then; one
    // that shrank gives what could be read. Without the memory, nothing loads.
    try {
        QByteArray bytes(file->Size(), Qt::Uninitialized);
        qint64 count = 0;
        while (count < bytes.size()) {
            const qint64 part = file->Read(bytes.data() + count, bytes.size() - count);
            if (part <= 0)
                break;
            count += part;
        }
        bytes.truncate(count);
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        return LIB_Decode8Bit(bytes);
    } catch (const std::bad_alloc&) {
        return Unexpected(qt_error_string(ENOMEM));
    }
}
