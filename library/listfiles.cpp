#include "listfiles.h"

#include "listreader.h"
#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>

namespace {

constexpr QByteArrayView listFileSuffix(".FNC");
constexpr QByteArrayView defaultListFile("MATH.FNC");
constexpr qsizetype readChunkSize = 65536;

bool isListFileName(const QByteArray& name) {
    return !name.startsWith('.') && name.size() > listFileSuffix.size() &&
           name.right(listFileSuffix.size()).compare(listFileSuffix, Qt::CaseInsensitive) == 0;
}

QList<QByteArray> directoryEntryNames(const QString& folder) {
    QList<QByteArray> names;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr)
        return names;
    while (const dirent* entry = ::readdir(directory))
        names.append(QByteArray(entry->d_name));
    ::closedir(directory);
    return names;
}

QStringList itemsOrEmptyItem(QStringList entries) {
    if (entries.isEmpty())
        entries.append(QString());
    return entries;
}

} // namespace

ListScan LIB_ListFilesAmong(const QList<QByteArray>& entryNames) {
    ListScan scan{{}, 0, {}};
    for (const QByteArray& name : entryNames) {
        if (!isListFileName(name))
            continue;
        if (name.compare(defaultListFile, Qt::CaseInsensitive) == 0)
            scan.defaultIndex = int(scan.names.size());
        scan.names.append(LIB_Decode8Bit(name));
        scan.files.append(name);
    }
    if (scan.names.isEmpty()) {
        scan.names.append(QString());
        scan.files.append(QByteArray());
    }
    return scan;
}

ListScan LIB_ScanListFiles(const QString& folder) {
    // An empty folder would otherwise mean the working folder, which the
    // program has nothing to do with.
    if (folder.isEmpty())
        return LIB_ListFilesAmong({});
    return LIB_ListFilesAmong(directoryEntryNames(folder));
}

qsizetype LIB_FindListFile(const ListScan& scan, const QString& name) {
    if (name.isEmpty())
        return -1;
    const qsizetype exact = scan.names.indexOf(name);
    if (exact >= 0)
        return exact;
    for (qsizetype i = 0; i < scan.names.size(); ++i) {
        if (scan.names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ListFileEntries LIB_ReadListFile(const QString& folder, const QByteArray& fileName) {
    if (folder.isEmpty() || fileName.isEmpty())
        return {{}, qt_error_string(ENOENT)};
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path.append('/');
    RegularFile file(path + fileName);
    if (!file.isOpen())
        return {{}, file.errorString()};

    // Read in chunks so that memory follows the entries, not a copy of the file.
    ListEntryReader reader;
    QByteArray chunk(readChunkSize, Qt::Uninitialized);
    while (!reader.ended()) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count <= 0)
            break;
        reader.feed(QByteArrayView(chunk.constData(), count));
    }
    return {reader.finish(), QString()};
}

QStringList LIB_FunctionItems(const QString& folder, const QByteArray& fileName) {
    return itemsOrEmptyItem(LIB_ReadListFile(folder, fileName).entries);
}

QStringList LIB_ListEntries(const QByteArray& bytes) {
    ListEntryReader reader;
    reader.feed(bytes);
    return reader.finish();
}
