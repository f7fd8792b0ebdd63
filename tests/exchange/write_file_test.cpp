/*
 * Checks how EXP_WriteFile treats what already stands at its target: nothing, a file, a folder or
 * a named pipe. Each test works in a temporary folder of its own, puts the earlier state there,
 * runs the export, and then looks at the result, the content and the folder's entries. The entries
 * matter as much as the content, since a helper file left behind would show there. Some tests
 * change the state of the process or of the folder and have to undo it before they end.
 */
#include "export.h"
#include "outcomes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class WriteFile : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    static void Put(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    // A file that cannot be opened reads as empty, so a comparison with non-empty content also
    // proves that the file is there.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Hidden files are listed so that a leftover whose name starts with a dot is seen. QDir leaves
    // out pipes unless QDir::System is given, and its default order by name is what the expected
    // lists rely on.
    QStringList Entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir folder;
};

TEST_F(WriteFile, CreatesANewFileWithExactlyTheContent) {
    const QString path = PathOf("new.TXT");
    EXPECT_TRUE(Succeeded(EXP_WriteFile(path, "a\r\nb\r\n")));
    EXPECT_EQ(Read(path), "a\r\nb\r\n");
    EXPECT_EQ(Entries(), QStringList{"new.TXT"});
}

TEST_F(WriteFile, ReplacesALongerFileCompletely) {
    const QString path = PathOf("old.CSV");
    // Far longer than the new content, so a write without truncation would leave a tail of x
    // behind.
    Put(path, QByteArray(5000, 'x'));
    EXPECT_TRUE(Succeeded(EXP_WriteFile(path, "short\r\n")));
    EXPECT_EQ(Read(path), "short\r\n");
}

// Tests may run as root, where permissions do not stop a write; these
// targets fail for everyone.
TEST_F(WriteFile, ReportsATargetThatCannotBeOpenedAndChangesNothing) {
    Put(PathOf("plain"), "kept");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    // The first target has a plain file where its folder should be; the second is itself a folder.
    for (const QString& target : {PathOf("plain/out.TXT"), PathOf("folder")}) {
        const Expected<void, QString> written = EXP_WriteFile(target, "new");
        ASSERT_FALSE(written) << target.toStdString();
        const QString& reason = written.error();
        EXPECT_TRUE(reason.contains(target)) << reason.toStdString();
        // The reason must hold more than the path: over ten characters beside it.
        EXPECT_GT(reason.size(), target.size() + 10) << reason.toStdString();
    }
    EXPECT_EQ(Read(PathOf("plain")), "kept");
    EXPECT_TRUE(QFileInfo(PathOf("folder")).isDir());
    EXPECT_EQ(Entries(), QStringList({"folder", "plain"}));
}

// Runs `write` as a user without the rights of root (in a child process when
// the tests run as root, where permissions do not stop a write).
bool Unprivileged(const std::function<bool()>& write) {
    if (geteuid() != 0)
        return write();
    const pid_t child = fork();
    if (child == 0) {
        constexpr gid_t nobody = 65534;
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        const bool dropped = setgid(nobody) == 0 && setuid(nobody) == 0;
        // _exit skips the exit handlers and the flushing of stdio buffers that the child copied
        // from the parent.
        _exit(dropped && write() ? 0 : 1);
    }
    int status = 0;
    // A failed fork gives -1 and counts as false, as does a child ended by a signal.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(WriteFile, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
    const QString path = PathOf("shared.CSV");
    Put(path, "the previous export\r\n");
    // The rights for others serve the child that runs as another user; the owner's serve a run
    // without root.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadOther | QFile::WriteOther));
    // Without write permission on the folder no file can be created or renamed in it, while the
    // execute right still lets the path be reached.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
    EXPECT_TRUE(Unprivileged([&] { return EXP_WriteFile(path, "new\r\n").has_value(); }));
    // The folder must be writable again before the fixture's destructor can remove the file in it.
    ASSERT_TRUE(QFile::setPermissions(folder.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(Read(path), "new\r\n");
    EXPECT_EQ(Entries(), QStringList{"shared.CSV"});
}

// A file size limit makes the write fail part way, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        // SIGXFSZ would by default end the process; ignored, it lets the write return with EFBIG.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(WriteFile, AFailedWriteLeavesTheExistingFileUntouchedAndReportsWhy) {
    const QString path = PathOf("kept.TXT");
    Put(path, "the previous export\r\n");
    Expected<void, QString> written;
    {
        // The limit holds for the whole process, so it lives only as long as this block and is
        // gone before results are read or reported. The content of 65536 bytes passes it after
        // 4096.
        FileSizeLimit limit(4096);
        written = EXP_WriteFile(path, QByteArray(65536, 'n'));
    }
    ASSERT_FALSE(written);
    const QString& reason = written.error();
    EXPECT_TRUE(reason.contains(path)) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << reason.toStdString();
    EXPECT_EQ(Read(path), "the previous export\r\n");
    EXPECT_EQ(Entries(), QStringList{"kept.TXT"});
}

// A named pipe, as a shell's process substitution gives, must stay a pipe and
// pass the bytes on.
TEST_F(WriteFile, APipeIsWrittenToAndNotReplaced) {
    const QByteArray path = QFile::encodeName(PathOf("pipe"));
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    // With O_NONBLOCK the open returns though nobody writes yet. The reader must be there before
    // the export, and the 5000 bytes fit into a pipe's usual buffer, so one thread can write first
    // and read later.
    const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QByteArray content(5000, 'p');
    EXPECT_TRUE(Succeeded(EXP_WriteFile(PathOf("pipe"), content)));
    // One byte of room beyond the content, so that a surplus byte would change the count read.
    QByteArray received(content.size() + 1, '\0');
    EXPECT_EQ(::read(reader, received.data(), received.size()), content.size());
    received.truncate(content.size());
    EXPECT_EQ(received, content);
    ::close(reader);
    struct stat status {};
    ASSERT_EQ(::stat(path.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // No temporary file was left beside it; the listing leaves out the pipe.
    EXPECT_EQ(Entries(), QStringList());
}

// Nobody reads the pipe: the export must fail with the reason, not wait for
// a reader. If it waits, the test opens the pipe for reading to free it.
TEST_F(WriteFile, APipeNobodyReadsFailsAtOnce) {
    const QString path = PathOf("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // In a thread of its own, so that the test can stop waiting for an export that hangs.
    auto write = std::async(std::launch::async, [&] { return EXP_WriteFile(path, "lost"); });
    if (write.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A future from std::async waits in its destructor, so without this reader a hanging
        // export would hang the test too.
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        write.wait();
        ::close(reader);
        FAIL() << "the export waited for a reader";
    }
    const Expected<void, QString> written = write.get();
    ASSERT_FALSE(written);
    const QString& reason = written.error();
    EXPECT_TRUE(reason.contains(path)) << reason.toStdString();
    // ENXIO is what a non-blocking open for writing reports when a pipe has no reader.
    EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(std::strerror(ENXIO))))
        << reason.toStdString();
}

} // namespace
