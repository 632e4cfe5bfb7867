/*
 * Makes and reads the files tests work on, through free functions that take full paths and a
 * TempTree that resolves relative ones under its own temporary folder. TempTree's writers all end
 * in the free writeFile(), so they share its making of folders and its stop on failure. Reading is
 * milder: readFile() returns a marker instead of stopping.
 */
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace testsupport {

bool runsAsRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

void makeFifo(const QString& path) {
#ifdef Q_OS_UNIX
    // mkfifo() replaces nothing, so a path that already exists stops the program too.
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) {
        qFatal("cannot make the FIFO %s", qPrintable(path));
    }
#else
    qFatal("no FIFOs here, for %s", qPrintable(path));
#endif
}

void writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).path())) {
        qFatal("cannot make the folder of %s", qPrintable(path));
    }
    QFile file(path);
    // QFile buffers writes, so a full disk may show only at the flush; without it the error would
    // be lost when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    }
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // An empty file gives empty bytes, so the marker keeps it apart from one that cannot be
    // opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList filesIn(const QString& folder) {
    // On Unix, QDir::System adds FIFOs, sockets and broken links, which QDir::Files alone leaves
    // out.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void setModified(const QString& path, const QDateTime& when) {
#ifdef Q_OS_WIN
    // MinGW's std::filesystem cannot open a folder to date it; a handle with
    // backup semantics can.
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle = ::CreateFileW(
        wide.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // 100 ns steps since 1601.
    const qint64 steps = (when.toMSecsSinceEpoch() + 11644473600000LL) * 10000;
    FILETIME time;
    // FILETIME holds the 64-bit count in two halves: 1970-01-01 UTC is 116444736000000000 steps,
    // 0x019DB1DED53E8000, so low is 0xD53E8000 and high 0x019DB1DE.
    time.dwLowDateTime = DWORD(steps & 0xffffffff);
    time.dwHighDateTime = DWORD(quint64(steps) >> 32);
    const bool dated =
        handle != INVALID_HANDLE_VALUE && ::SetFileTime(handle, nullptr, nullptr, &time) != 0;
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
    }
    if (!dated) {
        qFatal("cannot date %s", qPrintable(path));
    }
#else
    // std::filesystem dates folders too, which QFile cannot open.
    const std::chrono::system_clock::time_point time(
        std::chrono::milliseconds(when.toMSecsSinceEpoch()));
    std::error_code error;
    std::filesystem::last_write_time(std::filesystem::path(path.toStdU16String()),
                                     std::chrono::file_clock::from_sys(time), error);
    if (error) {
        qFatal("cannot date %s: %s", qPrintable(path), error.message().c_str());
    }
#endif
    // Read back because a filesystem may round times: with whole seconds, a date ending in .500
    // comes back different and stops the program. Choose dates the filesystem can hold.
    if (QFileInfo(path).lastModified() != when) {
        qFatal("the date of %s did not hold", qPrintable(path));
    }
}

TempTree::TempTree() {
    if (!dir_.isValid()) {
        qFatal("cannot make a temporary folder: %s", qPrintable(dir_.errorString()));
    }
}

QString TempTree::path(const QString& relative) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

QString TempTree::makeDir(const QString& relative) const {
    const QString folder = path(relative);
    if (!QDir().mkpath(folder)) {
        qFatal("cannot make %s", qPrintable(folder));
    }
    return folder;
}

QString TempTree::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString file = path(relative);
    // Qualified, since the member of the same name hides the free function.
    testsupport::writeFile(file, bytes);
    return file;
}

QStringList TempTree::makeFiles(const QStringList& entries) const {
    QStringList made;
    made.reserve(entries.size());
    for (const QString& entry : entries) {
        made.append(writeFile(entry, entry.toUtf8()));
    }
    return made;
}

QStringList TempTree::makeFiles(const QString& folder, const QStringList& names) const {
    // Made first so that the folder exists even when names is empty.
    makeDir(folder);
    QStringList entries;
    entries.reserve(names.size());
    for (const QString& name : names) {
        // Folder "A" and name "x.jpg" give the entry "A/x.jpg", which is also the file's content.
        entries.append(folder + u'/' + name);
    }
    return makeFiles(entries);
}

}  // namespace testsupport
