#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// File fixtures for tests. A fixture that cannot be made stops the test
// program with a message (qFatal): the test could show nothing without it.
namespace testsupport {

// Writes bytes to path, making its folders first; replaces an existing file.
void writeFile(const QString& path, const QByteArray& bytes = {});

// The bytes of path, or "<unreadable>" when it cannot be read.
QByteArray readFile(const QString& path);

// The names of the files directly in folder, hidden ones included, sorted by
// name; folders are not listed.
QStringList filesIn(const QString& folder);

// Sets the modification time of path, a file or a folder.
void setModified(const QString& path, const QDateTime& when);

// What a test of a POSIX feature needs of the system: FIFOs, owners, mode
// bits, the signals of kill(). A test that cannot run without one skips on
// Windows, saying which (QSKIP(kNoPosix...)).
#ifdef Q_OS_WIN
inline constexpr bool kPosix = false;
#else
inline constexpr bool kPosix = true;
#endif

// Whether the test runs as root, as mounts, chown and setpriv need (never on
// Windows).
bool runsAsRoot();

// Makes a FIFO at path (mode 0600); stops the test program when that fails.
// Only where kPosix holds.
void makeFifo(const QString& path);

// A temporary folder for one test's files, removed with the object.
class TempTree {
public:
    TempTree();

    // The root, and a path under it ("A/harbor0001.jpg"; "" is the root).
    QString path() const { return dir_.path(); }
    QString path(const QString& relative) const;

    // Makes the folder relative (and its parents); returns its path.
    QString makeDir(const QString& relative) const;

    // Writes a file under the root, making its folders; returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes = {}) const;

    // Makes each "folder/name" entry, in order, holding its own entry as bytes
    // so that a copy shows where it came from; returns their paths.
    QStringList makeFiles(const QStringList& entries) const;
    // The same with the entries' folder given apart: folder/name for each name.
    QStringList makeFiles(const QString& folder, const QStringList& names) const;

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
