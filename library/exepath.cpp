#include "exepath.h"

#include <QFileInfo>

QString exepath;

QString LIB_ExecutableFolder() {
    // The kernel's link names the executable itself, whatever path started it.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (executable.isEmpty())
        return QString();
    return QFileInfo(executable).absolutePath();
}
