#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const QByteArray& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait forever.
    descriptor_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor_ < 0) {
        problem_ = qt_error_string(errno);
        return;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        problem_ = qt_error_string(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem_ = S_ISDIR(status.st_mode) ? qt_error_string(EISDIR)
                                           : QStringLiteral("Not a regular file");
    }
    if (!problem_.isEmpty()) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    sizeAtOpen_ = status.st_size;
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

qint64 RegularFile::Read(char* data, qint64 maxSize) {
    ssize_t count;
    do
        count = ::read(descriptor_, data, static_cast<size_t>(maxSize));
    while (count < 0 && errno == EINTR);
    return count;
}
