#include "export.h"

#include "formats.h"
#include "numtext.h"
#include "store.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* LINE_END = "\r\n";

// A short write is retried: the system reports why only on the call that
// writes nothing.
bool WriteAll(QFileDevice& file, const QByteArray& content) {
    for (qint64 written = 0; written < content.size();) {
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Writes into a pipe or device as it stands. A pipe that nobody reads fails
// at once (ENXIO) instead of waiting for a reader that may never come; once
// it is open, the writes wait as usual.
Expected<void, QString> Failed(const QString& path, const QString& reason) {
    return Unexpected(EXP_WriteFailure(path, reason));
}

Expected<void, QString> WriteStream(const QString& path, const QByteArray& content) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return Failed(path, qt_error_string(errno));
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const QString reason = qt_error_string(errno);
        ::close(descriptor);
        return Failed(path, reason);
    }
    QFile stream;
    if (!stream.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Failed(path, stream.errorString());
    }
    if (!WriteAll(stream, content))
        return Failed(path, stream.errorString());
    return {};
}

} // namespace

QStringList EXP_FileTypes() {
    return {QStringLiteral("Text (*.TXT)"), QStringLiteral("Text CSV (*.CSV)"),
            QStringLiteral("C source (*.C)"), QStringLiteral("C++ Source (*.CPP)"),
            QStringLiteral("All (*)")};
}

QByteArray EXP_ExportText(int formatIndex, int row) {
    Q_ASSERT(row >= 0 && row < GRID_SIZE);
    std::string text = "// y : " + CALC_Sprintf("%.8f", pos_xy[row].y) + LINE_END;
    text += "// data,\t// ,x";
    text += LINE_END;
    // The exported values are the evaluated ones: val, never the folded plot,
    // and written whether or not the cell holds a valid result.
    for (int k = 0; k < GRID_SIZE; ++k) {
        text += CALC_FormatValue(ret_1d[k].val, formatIndex);
        text += ",\t// ," + CALC_Sprintf("%.8f", pos_xy[k].x) + LINE_END;
    }
    return QByteArray::fromStdString(text);
}

QString EXP_WriteFailure(const QString& path, const QString& reason) {
    return QStringLiteral("The file \"%1\" could not be written: %2.").arg(path, reason);
}

Expected<void, QString> EXP_WriteFile(const QString& path, const QByteArray& content) {
    // A pipe or a device cannot be replaced by a file, and must not be: it
    // takes the bytes as they come.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteStream(path, content);
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target only on commit, so a failed export neither leaves a truncated
    // file nor destroys the one it would have replaced; an uncommitted one
    // discards its temporary file.
    QSaveFile file(path);
    // An existing file in a folder the user may not write to can only be
    // written in place, as the user's rights allow; there a failed write
    // leaves it cut short.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || !WriteAll(file, content) || !file.commit())
        return Failed(path, file.errorString());
    return {};
}
