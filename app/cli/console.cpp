#include "console.h"

#include <cerrno>
#include <fcntl.h>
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

bool IsClosed(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

} // namespace

ClosedStreams CLI_OpenClosedStandardStreams() {
    const bool closed[] = {IsClosed(STDIN_FILENO), IsClosed(STDOUT_FILENO),
                           IsClosed(STDERR_FILENO)};
    // open() takes the lowest free number, so in this order each lands on
    // the descriptor it stands in for.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (closed[descriptor])
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
    return {closed[STDOUT_FILENO], closed[STDERR_FILENO]};
}

namespace MIRTAL {

bool CliConsole::Out(QByteArrayView bytes) const {
    if (closed_.out)
        errno = EBADF; // the bytes would reach /dev/null, not the user
    else if (WriteAll(STDOUT_FILENO, bytes))
        return true;
    Complain(u"standard output: "_s + qt_error_string(errno));
    return false;
}

void CliConsole::Error(const QString& text) const {
    if (closed_.err) {
        // Every text for standard error comes with a failing status already.
        WriteAll(STDOUT_FILENO,
                 (program_ + u": standard error: "_s + qt_error_string(EBADF) + u'\n').toUtf8());
        return;
    }
    // Nothing is left to tell of a standard error that fails.
    WriteAll(STDERR_FILENO, (text + u'\n').toUtf8());
}

void CliConsole::Complain(const QString& problem) const {
    Error(program_ + u": "_s + problem);
}

} // namespace MIRTAL
