#include "console.h"

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// All of the bytes, however many calls it takes; false with errno set when
// the system refuses.
bool WriteAll(int descriptor, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), size_t(bytes.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        bytes = bytes.sliced(count);
    }
    return true;
}

} // namespace

bool CliConsole::Out(QByteArrayView bytes) const {
    if (WriteAll(STDOUT_FILENO, bytes))
        return true;
    Complain(u"standard output: "_s + qt_error_string(errno));
    return false;
}

void CliConsole::Error(const QString& text) const {
    // Nothing is left to tell of a standard error that fails.
    WriteAll(STDERR_FILENO, (text + u'\n').toUtf8());
}

void CliConsole::Complain(const QString& problem) const {
    Error(program_ + u": "_s + problem);
}
