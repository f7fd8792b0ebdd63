/*
 * Opens a path, then asks fstat what the descriptor refers to, so the type check and the later
 * reads concern the same file even if the name changes in between. One object owns the descriptor
 * from Open on, and its destructor closes it.
 */
#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

Expected<RegularFile, QString> RegularFile::Open(const QByteArray& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait forever.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return Unexpected(qt_error_string(errno));
    struct stat status {};
    // Each failing branch turns its error into text before the shared close below, which could
    // overwrite errno.
    QString problem;
    if (::fstat(descriptor, &status) != 0)
        problem = qt_error_string(errno);
    else if (S_ISDIR(status.st_mode))
        problem = qt_error_string(EISDIR);
    else if (!S_ISREG(status.st_mode))
        problem = QStringLiteral("Not a regular file");
    else
        return RegularFile(descriptor, status.st_size);
    ::close(descriptor);
    return Unexpected(problem);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), sizeAtOpen_(other.sizeAtOpen_) {}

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
