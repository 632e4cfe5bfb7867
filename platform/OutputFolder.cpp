#include "platform/OutputFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <optional>

#include "platform/FaultSeam.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/PosixIo.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

#ifdef Q_OS_LINUX
#include <linux/fs.h>  // FICLONE
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace platform {

namespace {

const QString kCopy = QStringLiteral("Copy file");
const QString kRemove = QStringLiteral("Remove copy");
const QString kFlush = QStringLiteral("Flush to disk");
const QString kOpen = QStringLiteral("Open output folder");
const QString kRead = QStringLiteral("Read output folder");
const QString kInterrupted = QStringLiteral("Interrupted");

QString joined(const QString& folder, const QString& name) {
    return endsWithSeparator(folder) ? folder + name : folder + separator() + name;
}

// A name for a file made here for a moment (a partial copy, a probe): hidden,
// unique, and never of a screenshot's shape, so no listing takes it for one.
QString hiddenName(const char* kind) {
    return QStringLiteral(".sorvind-%1-%2.part")
        .arg(QLatin1String(kind))
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// name with the case of its ASCII letters swapped; "" when it has none.
QString swappedCase(const QString& name) {
    QString swapped = name;
    bool letter = false;
    for (QChar& c : swapped) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - (u'a' - u'A'));
            letter = true;
        } else if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
            letter = true;
        }
    }
    return letter ? swapped : QString();
}

// Whether anything, a dangling link included, stands at path.
bool entryExists(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
#else
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
#endif
}

// Whether folder folds case, told by an entry whose other spelling is no
// entry of its own; nullopt when no entry has a letter.
std::optional<bool> foldsCaseByEntries(const QString& folder, const QStringList& names) {
    const QSet<QString> listed(names.cbegin(), names.cend());
    for (const QString& name : names) {
        const QString swapped = swappedCase(name);
        if (!swapped.isEmpty() && !listed.contains(swapped)) {
            return entryExists(joined(folder, swapped));
        }
    }
    return std::nullopt;
}

// Asks the filesystem itself: makes a hidden file, looks for it under its
// other spelling, removes it.
bool foldsCaseByProbe(const QString& folder) {
    const QString name = hiddenName("probe");
    const QString path = joined(folder, name);
    QFile probe(path);
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    const bool folds = entryExists(joined(folder, swappedCase(name)));
    QFile::remove(path);
    return folds;
}

// Every entry of folder, hidden ones and folders included.
QStringList allNames(const QString& folder) {
#ifdef Q_OS_UNIX
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        throw PlatformError::ofSystem(kRead, {folder}, errno);
    }
    QStringList names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* n = entry->d_name;
        if (!(n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))) {
            names.append(QFile::decodeName(n));
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        throw PlatformError::ofSystem(kRead, {folder}, error);
    }
    return names;
#else
    const QDir dir(folder);
    if (!dir.isReadable()) {
        throw PlatformError(kRead, {folder}, QStringLiteral("The folder cannot be read"));
    }
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Unsorted);
#endif
}

int maxNameBytesOf(const QString& folder) {
#ifdef Q_OS_UNIX
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 && max < (1 << 20) ? static_cast<int>(max) : 255;
#else
    Q_UNUSED(folder);
    return 255;
#endif
}

#ifdef Q_OS_UNIX
// Copies the rest of in to out through a buffer: the way that works on every
// system and file. Returns 0, EINTR when the program was asked to end, or the
// errno of the failure.
int copyByReading(int in, int out) {
    char buffer[128 * 1024];
    for (;;) {
        if (interruption() != 0) {
            return EINTR;
        }
        const ssize_t n = posix::retry([&] { return ::read(in, buffer, sizeof buffer); });
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                posix::retry([&] { return ::write(out, buffer + done, size_t(n - done)); });
            if (w < 0) {
                return errno;
            }
            done += w;
        }
    }
}
#endif

#ifdef Q_OS_LINUX
// Errors that mean "this way of copying is not available here", not that the
// copy failed.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV ||
           error == EBADF || error == EPERM || error == ENOTTY;
}

// Copies all of in to out (both at offset 0), fastest way first. Returns 0,
// EINTR when the program was asked to end, or the errno of the failure.
// Written against the system calls because QFile::copy flushes every target to
// disk, which makes copying thousands of files several times slower than cp.
int copyContents(int in, int out) {
    // A reflink shares the blocks on filesystems that have it (Btrfs, XFS).
    if (::ioctl(out, FICLONE, in) == 0) {
        return 0;
    }

    // Kernel-side copies, in chunks small enough to stop between them soon
    // after an interruption. Each hands over to the next way only when it has
    // copied nothing yet, so the plain loop is the one to tell an empty file
    // from one these calls cannot read (files of /proc report size 0).
    constexpr size_t kChunk = size_t(8) << 20;
    off_t copied = 0;
    const auto kernelCopy = [&](auto call) -> std::optional<int> {
        for (;;) {
            if (interruption() != 0) {
                return EINTR;
            }
            const ssize_t n = posix::retry(call);
            if (n > 0) {
                copied += n;
                continue;
            }
            if (n == 0 && copied > 0) {
                return 0;
            }
            if (n < 0 && (copied > 0 || !unsupported(errno))) {
                return errno;
            }
            return std::nullopt;  // not available here: try the next way
        }
    };
    if (const auto done =
            kernelCopy([&] { return ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0); })) {
        return *done;
    }
    if (const auto done = kernelCopy([&] { return ::sendfile(out, in, nullptr, kChunk); })) {
        return *done;
    }

    return copyByReading(in, out);
}

// Gives the unnamed file fd the name to in the folder dir; fails with EEXIST
// rather than replace. By the descriptor itself while the system allows it
// (it takes privilege), else through its name in /proc, one lookup dearer.
int linkIn(int fd, int dir, const char* to, bool& byDescriptor) {
    if (byDescriptor) {
        if (::linkat(fd, "", dir, to, AT_EMPTY_PATH) == 0) {
            return 0;
        }
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) {
            return errno;
        }
        byDescriptor = false;
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, dir, to, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}
#endif  // Q_OS_LINUX

#ifdef Q_OS_UNIX
FileId idOf(const struct stat& info) {
#ifdef Q_OS_DARWIN
    const struct timespec& modified = info.st_mtimespec;
#else
    const struct timespec& modified = info.st_mtim;
#endif
    return FileId{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
                  qint64(modified.tv_sec) * 1000000000 + modified.tv_nsec, qint64(info.st_size)};
}
#endif

}  // namespace

qint64 unwrittenBytes() {
#ifdef Q_OS_LINUX
    // Dirty pages wait to be written; those under write-back are on their way.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qint64 kib = 0;
    int found = 0;
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        if (line.startsWith("Dirty:") || line.startsWith("Writeback:")) {
            kib += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
            ++found;
        }
    }
    return found == 2 ? kib * 1024 : -1;
#else
    return -1;
#endif
}

FolderFacts readFolderFacts(const QString& folder, bool mayWrite) {
    FolderFacts facts;
    QString probed = folder;
    QStringList probedNames;
    if (probePath(folder)) {
        facts.names = allNames(folder);
        probedNames = facts.names;
    } else {
        // Not made yet: it will be empty, on the filesystem of the folder above.
        QDir up(QFileInfo(folder).absoluteFilePath());
        while (!up.exists() && up.cdUp()) {
        }
        probed = up.absolutePath();
        try {
            probedNames = allNames(probed);
        } catch (const PlatformError&) {
            // Nothing to learn from there.
        }
    }
    const std::optional<bool> folds = foldsCaseByEntries(probed, probedNames);
    facts.foldsCase = folds ? *folds : mayWrite && foldsCaseByProbe(probed);
    facts.maxNameBytes = maxNameBytesOf(probed);
    return facts;
}

#ifdef Q_OS_LINUX
// Starts the write-out of each copy on a thread of its own. Starting it does
// not wait for the disk, but it blocks while the disk's queue is full, and the
// thread that copies (a window's, often) must not.
class OutputFolder::WriteOut {
public:
    WriteOut() : thread_([this] { work(); }) {}
    ~WriteOut() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (const int fd : queue_) {
            ::close(fd);
        }
    }

    // Queues the file open at fd (a duplicate of it, so the caller may close
    // its own). With too many waiting, the file is left to the final flush
    // rather than hold more descriptors.
    void start(int fd) {
        const std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxWaiting) {
            return;
        }
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy >= 0) {
            queue_.push_back(copy);
            wake_.notify_all();
        }
    }

    // Returns once every queued write-out has been started.
    void drain() {
        std::unique_lock lock(mutex_);
        drained_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    static constexpr size_t kMaxWaiting = 256;

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) {
                return;
            }
            const int fd = queue_.front();
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
            lock.lock();
            busy_ = false;
            drained_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<int> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};
#else
class OutputFolder::WriteOut {};
#endif

#ifdef Q_OS_UNIX

OutputFolder::OutputFolder(const QString& folder) : path_(folder) {
    if (path_.size() > 1 && endsWithSeparator(path_)) {
        path_.chop(1);
    }
    fd_ = posix::retry([&] {
        return ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (fd_ < 0) {
        throw PlatformError::ofSystem(kOpen, {folder}, errno);
    }
}

OutputFolder::~OutputFolder() {
    writeOut_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileId OutputFolder::copyIn(const QByteArray& source, const QString& name) {
    const QString target = joined(path_, name);
    const QStringList paths{QFile::decodeName(source), target};
    const auto failWith = [&](int error) {
        if (error == EINTR && interruption() != 0) {
            throw PlatformError(kCopy, paths, kInterrupted);
        }
        throw PlatformError::ofSystem(kCopy, paths, error);
    };

    int error = fault::at(fault::Point::OpenSource);
    posix::Descriptor in(error != 0 ? -1 : posix::retry([&] {
        return ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    }));
    if (in.get() < 0) {
        failWith(error != 0 ? error : errno);
    }
    struct stat info;
    if (::fstat(in.get(), &info) != 0) {
        failWith(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        failWith(EISDIR);
    }
    const mode_t mode = info.st_mode & 0666;
    const QByteArray to = QFile::encodeName(name);

    posix::Descriptor out;
#ifdef Q_OS_LINUX
    if (unnamedFiles_) {
        error = fault::at(fault::Point::UnnamedFile);
        out.reset(error != 0 ? -1 : posix::retry([&] {
            return ::openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        }));
        if (out.get() < 0) {
            error = error != 0 ? error : errno;
            if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
                failWith(error);
            }
            unnamedFiles_ = false;  // this filesystem has none: use partial files from now on
        }
    }
#else
    unnamedFiles_ = false;
#endif
    QByteArray partial;
    if (!unnamedFiles_) {
        partial = QFile::encodeName(hiddenName("copy"));
        out.reset(posix::retry([&] {
            return ::openat(fd_, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            mode);
        }));
        if (out.get() < 0) {
            failWith(errno);
        }
    }

#ifdef Q_OS_LINUX
    error = copyContents(in.get(), out.get());
#else
    error = copyByReading(in.get(), out.get());
#endif
    if (error == 0) {
        error = fault::at(fault::Point::WriteCopy);
    }
#ifdef Q_OS_LINUX
    if (error == 0) {
        // Start the write-out now: the disk works while the next files are
        // copied, and the run's one flush at the end finds little left to do.
        if (!writeOut_) {
            writeOut_ = std::make_unique<WriteOut>();
        }
        writeOut_->start(out.get());
    }
#endif
    struct stat made;
    if (error == 0 && ::fstat(out.get(), &made) != 0) {
        error = errno;
    }

    bool named = false;
#ifdef Q_OS_LINUX
    if (error == 0 && unnamedFiles_) {
        error = fault::at(fault::Point::PlaceCopy);
        if (error == 0) {
            error = linkIn(out.get(), fd_, to.constData(), linkByDescriptor_);
        }
        named = error == 0;
    }
#endif
    // A close can report a failed write-back: then the copy is not whole.
    const int closeError = out.close();
    if (error == 0) {
        error = closeError;
    }
    if (error == 0 && !unnamedFiles_) {
        error = fault::at(fault::Point::PlaceCopy);
        if (error == 0) {
            try {
                renameFile(joined(path_, QFile::decodeName(partial)), target);
                named = true;
            } catch (const PlatformError& e) {
                ::unlinkat(fd_, partial.constData(), 0);
                throw PlatformError(kCopy, paths, e.reason());
            }
        }
    }
    if (error != 0) {
        // Only what this call made goes.
        if (named) {
            ::unlinkat(fd_, to.constData(), 0);
        } else if (!partial.isEmpty()) {
            ::unlinkat(fd_, partial.constData(), 0);
        }
        failWith(error);
    }
    return idOf(made);
}

void OutputFolder::remove(const QString& name, const FileId& id) {
    const QString target = joined(path_, name);
    const QByteArray to = QFile::encodeName(name);
    if (const int error = fault::at(fault::Point::RemoveCopy)) {
        throw PlatformError::ofSystem(kRemove, {target}, error);
    }
    struct stat info;
    if (::fstatat(fd_, to.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return;  // already gone
        }
        throw PlatformError::ofSystem(kRemove, {target}, errno);
    }
    if (idOf(info) != id) {
        throw PlatformError(kRemove, {target},
                            QStringLiteral("Another file stands under this name now"));
    }
    if (::unlinkat(fd_, to.constData(), 0) != 0) {
        throw PlatformError::ofSystem(kRemove, {target}, errno);
    }
}

void OutputFolder::flush() {
    if (const int error = fault::at(fault::Point::Flush)) {
        throw PlatformError::ofSystem(kFlush, {path_}, error);
    }
#ifdef Q_OS_LINUX
    if (writeOut_) {
        writeOut_->drain();
    }
    // One syncfs writes out every file copied onto that filesystem.
    if (::syncfs(fd_) != 0) {
        throw PlatformError::ofSystem(kFlush, {path_}, errno);
    }
#else
    ::sync();
    if (::fsync(fd_) != 0) {
        throw PlatformError::ofSystem(kFlush, {path_}, errno);
    }
#endif
}

#else  // not Unix

OutputFolder::OutputFolder(const QString& folder) : path_(folder) {
    if (!probePath(folder)) {
        throw PlatformError(kOpen, {folder}, QStringLiteral("No such folder"));
    }
}

OutputFolder::~OutputFolder() = default;

FileId OutputFolder::copyIn(const QByteArray& source, const QString& name) {
    const QString from = QFile::decodeName(source);
    const QString target = joined(path_, name);
    const QStringList paths{from, target};
    if (interruption() != 0) {
        throw PlatformError(kCopy, paths, kInterrupted);
    }
    if (const int error = fault::at(fault::Point::OpenSource)) {
        throw PlatformError::ofSystem(kCopy, paths, error);
    }
    if (entryExists(target)) {
        throw PlatformError::ofSystem(kCopy, paths, EEXIST);
    }
    const QString partial = joined(path_, hiddenName("copy"));
    QFile file(from);
    if (!file.copy(partial)) {
        throw PlatformError(kCopy, paths, file.errorString());
    }
    int error = fault::at(fault::Point::WriteCopy);
    if (error == 0) {
        error = fault::at(fault::Point::PlaceCopy);
    }
    // QFile::rename never replaces an existing file.
    QFile copy(partial);
    if (error != 0 || !copy.rename(target)) {
        const QString reason = error != 0 ? systemReason(error) : copy.errorString();
        QFile::remove(partial);
        throw PlatformError(kCopy, paths, reason);
    }
    return FileId{};
}

void OutputFolder::remove(const QString& name, const FileId&) {
    const QString target = joined(path_, name);
    if (const int error = fault::at(fault::Point::RemoveCopy)) {
        throw PlatformError::ofSystem(kRemove, {target}, error);
    }
    QFile file(target);
    if (file.exists() && !file.remove()) {
        throw PlatformError(kRemove, {target}, file.errorString());
    }
}

void OutputFolder::flush() {
    if (const int error = fault::at(fault::Point::Flush)) {
        throw PlatformError::ofSystem(kFlush, {path_}, error);
    }
    // The system writes the files out itself; a missing folder is still a failure.
    if (!probePath(path_)) {
        throw PlatformError::ofSystem(kFlush, {path_}, ENOENT);
    }
}

#endif

}  // namespace platform
