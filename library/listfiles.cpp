/*
 * Turns a folder into a choice of list files and a chosen file into its entries. A scan filters
 * the raw directory names and keeps two parallel lists, decoded text for display and the original
 * bytes for opening. A caller finds an index by the shown name, then passes the bytes at that
 * index to the reading functions. Reading feeds the file chunk by chunk to a ListEntryReader,
 * whose Finish gives the entries.
 */
#include "listfiles.h"

#include "listreader.h"
#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>

namespace {

constexpr QByteArrayView LIST_FILE_SUFFIX(".FNC");
constexpr QByteArrayView DEFAULT_LIST_FILE("MATH.FNC");
constexpr qsizetype READ_CHUNK_SIZE = 65536;

bool IsListFileName(const QByteArray& name) {
    // "a.fnc" passes; ".FNC" fails on its leading dot.
    return !name.startsWith('.') && name.size() > LIST_FILE_SUFFIX.size() &&
           name.right(LIST_FILE_SUFFIX.size()).compare(LIST_FILE_SUFFIX, Qt::CaseInsensitive) == 0;
}

QList<QByteArray> DirectoryEntryNames(const QString& folder) {
    QList<QByteArray> names;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr)
        return names;
    // The name is copied at once, because the next readdir may overwrite the entry.
    while (const dirent* entry = ::readdir(directory))
        names.append(QByteArray(entry->d_name));
    ::closedir(directory);
    return names;
}

QStringList ItemsOrEmptyItem(QStringList entries) {
    if (entries.isEmpty())
        entries.append(QString());
    return entries;
}

} // namespace

ListScan LIB_ListFilesAmong(const QList<QByteArray>& entryNames) {
    ListScan scan{{}, 0, {}};
    for (const QByteArray& name : entryNames) {
        if (!IsListFileName(name))
            continue;
        // The size before the append is this name's index: "A.FNC", "math.fnc", "MATH.FNC" sets 1,
        // then 2.
        if (name.compare(DEFAULT_LIST_FILE, Qt::CaseInsensitive) == 0)
            scan.defaultIndex = int(scan.names.size());
        scan.names.append(LIB_Decode8Bit(name));
        scan.files.append(name);
    }
    // Both lists get the empty item, so that index 0 is valid in each.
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
    return LIB_ListFilesAmong(DirectoryEntryNames(folder));
}

qsizetype LIB_FindListFile(const ListScan& scan, const QString& name) {
    // An empty name would otherwise match the empty item of a scan that found nothing.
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

Expected<QStringList, QString> LIB_ReadListFile(const QString& folder, const QByteArray& fileName) {
    if (folder.isEmpty() || fileName.isEmpty())
        return Unexpected(qt_error_string(ENOENT));
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path.append('/');
    Expected<RegularFile, QString> file = RegularFile::Open(path + fileName);
    if (!file)
        return Unexpected(file.error());

    // Read in chunks so that memory follows the entries, not a copy of the file.
    ListEntryReader reader;
    QByteArray chunk(READ_CHUNK_SIZE, Qt::Uninitialized);
    // Stops early once the reader has ended, and also at end of file or a failed read, keeping the
    // entries fed so far.
    while (!reader.Ended()) {
        const qint64 count = file->Read(chunk.data(), chunk.size());
        if (count <= 0)
            break;
        // Only the first `count` bytes were filled; the rest of the chunk is uninitialized or left
        // from an earlier read.
        reader.Feed(QByteArrayView(chunk.constData(), count));
    }
    return reader.Finish();
}

QStringList LIB_FunctionItems(const QString& folder, const QByteArray& fileName) {
    return ItemsOrEmptyItem(LIB_ReadListFile(folder, fileName).value_or(QStringList()));
}

QStringList LIB_ListEntries(const QByteArray& bytes) {
    ListEntryReader reader;
    reader.Feed(bytes);
    return reader.Finish();
}
