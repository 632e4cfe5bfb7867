#pragma once

// A settings store file that cannot be used, made for real for one test and
// undone at the end of its scope (the immutable flag cleared, the mount gone,
// the permissions back), so that the next test finds a store it can clear.
// Header-only: the settings and the uninstaller tests share it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/SettingsStore.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"

namespace storefaults {

enum class Fault {
    Garbled,         // not in the settings format
    Damaged,         // bytes that are no text, a line without a key, that QSettings takes as one
    Huge,            // far over the size a store can have
    Folder,          // a folder where the file should be
    Fifo,            // a FIFO where the file should be: reading it would wait
    LockFolder,      // a folder where the lock goes: the lock can never be taken
    Immutable,       // chattr +i on the file (root, or CAP_LINUX_IMMUTABLE)
    ReadOnlyMount,   // the store's folder bind-mounted read-only (root)
    ReadOnlyFile,    // chmod 0444 (not as root: root writes it all the same)
    ReadOnlyFolder,  // chmod 0555 on the store's folder (not as root)
};

// Valid settings, with a second section beside Sorvind's.
inline const QByteArray kValidStore = "[Data]\nLastPath=/games/shots\n\n[Other]\nKey=kept\n";

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline bool run(const QStringList& command) {
    QProcess process;
    process.start(command.value(0), command.mid(1));
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class StoreFault {
public:
    StoreFault(Fault fault, const QString& file) : fault_(fault), file_(file) {
#ifdef Q_OS_WIN
        // The store is a registry key there: a file is never made for it, nor
        // a folder (its path is no file's, and would name one on the drive).
        whyNot_ = QStringLiteral("the store is a registry key on Windows, not a file");
        return;
#endif
        folder_ = QFileInfo(file).absolutePath();
        QDir().mkpath(folder_);
        const bool root = testsupport::runsAsRoot();
        switch (fault) {
            case Fault::Garbled:
                ready_ = writeAll(file, QByteArray("[Data\nLastPath=/games/shots\n\xff\x00zz", 33));
                break;
            case Fault::Damaged:
                ready_ = writeAll(file, QByteArray("\0\377garbage\n=\n", 12));
                break;
            case Fault::Huge:
                ready_ = writeAll(file, "[Data]\nLastPath=/games/shots\n[Pad]\nPad=" +
                                            QByteArray(2 * settings::kMaxStoreBytes, 'x') + '\n');
                break;
            case Fault::Folder:
                ready_ = QDir().mkdir(file);
                break;
            case Fault::Fifo:
                ready_ = testsupport::kPosix;
                if (ready_) {
                    testsupport::makeFifo(file);
                }
                whyNot_ = QStringLiteral("a FIFO is POSIX's");
                break;
            case Fault::LockFolder:
                ready_ =
                    writeAll(file, kValidStore) && QDir().mkdir(file + QStringLiteral(".lock"));
                break;
            case Fault::Immutable:
                ready_ = writeAll(file, kValidStore) &&
                         run({QStringLiteral("chattr"), QStringLiteral("+i"), file});
                whyNot_ = QStringLiteral(
                    "chattr +i is not available here (needs root and a "
                    "filesystem with the immutable flag)");
                break;
            case Fault::ReadOnlyMount:
                if (!root) {
                    whyNot_ = QStringLiteral("mounting needs root");
                    break;
                }
                ready_ = writeAll(file, kValidStore);
                mount_ = std::make_unique<testsupport::Mount>(
                    folder_, QStringList{QStringLiteral("mount"), QStringLiteral("-o"),
                                         QStringLiteral("bind,ro"), folder_, folder_});
                ready_ = ready_ && mount_->mounted();
                whyNot_ = mount_->whyNot();
                break;
            case Fault::ReadOnlyFile:
                ready_ = !root && writeAll(file, kValidStore) &&
                         QFile::setPermissions(file, QFile::ReadOwner);
                whyNot_ = QStringLiteral(
                    "root writes a read-only file all the same; the immutable "
                    "and read-only mount rows make this fault as root");
                break;
            case Fault::ReadOnlyFolder:
                ready_ = !root && writeAll(file, kValidStore) &&
                         QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
                whyNot_ = QStringLiteral(
                    "root writes in a read-only folder all the same; the "
                    "read-only mount row makes this fault as root");
                break;
        }
        if (QFileInfo(file).isFile()) {  // reading a FIFO would wait for a writer
            before_ = readAll(file);
        }
    }

    ~StoreFault() {
#ifdef Q_OS_WIN
        return;  // nothing was made
#endif
        switch (fault_) {
            case Fault::Immutable:
                run({QStringLiteral("chattr"), QStringLiteral("-i"), file_});
                break;
            case Fault::ReadOnlyMount:
                mount_.reset();
                break;
            case Fault::ReadOnlyFile:
                QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
                break;
            case Fault::ReadOnlyFolder:
                QFile::setPermissions(folder_,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                break;
            case Fault::LockFolder:
                QDir().rmdir(file_ + QStringLiteral(".lock"));
                break;
            default:
                break;
        }
        if (QFileInfo(file_).isFile()) {
            // A write that failed stays pending in QSettings for the whole
            // process, and the next QSettings made for the file would write it:
            // written now, and removed with the file.
            const QSettings flush(file_, QSettings::IniFormat);
        }
        if (QFileInfo(file_).isDir() && !QFileInfo(file_).isSymLink()) {
            QDir().rmdir(file_);
        } else {
            QFile::remove(file_);
        }
    }

    StoreFault(const StoreFault&) = delete;
    StoreFault& operator=(const StoreFault&) = delete;

    bool ready() const {
        return ready_;
    }
    const QString& whyNot() const {
        return whyNot_;
    }
    // The store's bytes once the fault was made.
    const QByteArray& before() const {
        return before_;
    }
    // Whether the store is still exactly as the fault left it.
    bool untouched() const {
        const QFileInfo info(file_);
        if (fault_ == Fault::Folder) {
            return info.isDir();
        }
        if (fault_ == Fault::Fifo) {
            return !info.isFile() && info.exists();
        }
        return info.isFile() && !info.isSymLink() && readAll(file_) == before_;
    }

private:
    Fault fault_;
    QString file_;
    QString folder_;
    bool ready_ = false;
    QString whyNot_;
    QByteArray before_;
    std::unique_ptr<testsupport::Mount> mount_;
};

}  // namespace storefaults
