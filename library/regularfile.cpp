#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const QByteArray& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait forever.
    descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        problem = qt_error_string(errno);
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        problem = qt_error_string(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = S_ISDIR(status.st_mode) ? qt_error_string(EISDIR)
                                          : QStringLiteral("Not a regular file");
    }
    if (!problem.isEmpty()) {
        ::close(descriptor);
        descriptor = -1;
        return;
    }
    sizeAtOpen = status.st_size;
}

RegularFile::~RegularFile() {
    if (descriptor >= 0)
        ::close(descriptor);
}

qint64 RegularFile::read(char* data, qint64 maxSize) {
    ssize_t count;
    do
        count = ::read(descriptor, data, static_cast<size_t>(maxSize));
    while (count < 0 && errno == EINTR);
    return count;
}
