#include "core/HandOffFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>

#include "core/HandOffFile.h"
#include "core/HandOffPlace.h"
#include "core/Texts.h"
#include "platform/OwnFolders.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

const QString kPrefix = QStringLiteral("window-");
const QString kLockSuffix = QStringLiteral(".lock");

// A lock that is free only when its owner is gone: QLockFile would also take
// a lock older than its stale time from a window that is open for long.
std::unique_ptr<QLockFile> lockFor(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(folder + kLockSuffix);
    lock->setStaleLockTime(0);
    return lock;
}

// Removes a window's folder, or whatever stands under its name; a link is
// removed itself, never what it points to.
void removeEntry(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink() && !info.isJunction()) {
        QDir(path).removeRecursively();
    } else if (info.exists() || info.isSymLink()) {
        QFile::remove(path);
    }
}

QString newFolderName() {
    return kPrefix + QString::number(QCoreApplication::applicationPid()) + u'-' +
           QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
}

}  // namespace

HandOffFolder::HandOffFolder() {
    removeDeadWindowFolders();
    QString base;
    try {
        base = handOffPlace();
    } catch (const platform::PlatformError&) {
        // path() reports it.
    }
    folder_ = QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(newFolderName());
    try {
        make();
    } catch (const platform::PlatformError&) {
        // path() tries again and reports why it cannot.
    }
}

HandOffFolder::~HandOffFolder() {
    remove();
}

void HandOffFolder::make() {
    // The place is looked up again, so that a hand-off folder that became a
    // link since the window started is refused too.
    const QString base = makeHandOffPlace();
    folder_ = QDir(base).filePath(QFileInfo(folder_).fileName());
    auto lock = lockFor(folder_);
    // The lock first: a folder whose lock is held is never taken for a dead
    // window's, even in the moment after it is made.
    if (!lock->tryLock(0)) {
        const QString why = lock->error() == QLockFile::PermissionError
                                ? Texts::tr("the lock file cannot be made")
                                : Texts::tr("the lock file is held by another window");
        throw platform::PlatformError(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Lock file")),
                                      {folder_ + kLockSuffix}, why);
    }
    // Nothing can stand there but a leftover of this very name, now ours.
    removeEntry(folder_);
    if (!QDir().mkdir(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        throw platform::PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory")), {folder_},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The folder could not be made")));
    }
    platform::checkOwnFolder(folder_);
    lock_ = std::move(lock);
}

QString HandOffFolder::path() {
    if (!lock_ || !QFileInfo(folder_).isDir()) {
        remove();
        make();
    } else {
        handOffPlace();  // still this user's alone
    }
    return QDir(folder_).filePath(kHandOffFileName);
}

void HandOffFolder::remove() noexcept {
    if (!lock_) {
        return;
    }
    // Only while the lock is held is the name this window's.
    try {
        removeEntry(folder_);
        lock_->unlock();
    } catch (...) {
        // What is left is removed by the next window to start.
    }
    lock_.reset();
}

int removeDeadWindowFolders() {
    int removed = 0;
    try {
        const QString base = handOffPlace();
        const QDir dir(base);
        if (!dir.exists()) {
            return 0;
        }
        // A window's folder, its lock file and the lock's own helper file
        // (.lock.rmlock) share the name up to the first dot.
        QSet<QString> names;
        const QStringList entries =
            dir.entryList({kPrefix + u'*'},
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            names.insert(entry.section(u'.', 0, 0));
        }
        for (const QString& name : names) {
            const QString folder = dir.filePath(name);
            const auto lock = lockFor(folder);
            if (!lock->tryLock(0)) {
                continue;  // a window still running, or a lock this user cannot take
            }
            removeEntry(folder);
            lock->unlock();
            ++removed;
        }
    } catch (...) {
        // A hand-off folder that is refused is reported when it is used.
    }
    return removed;
}

}  // namespace core
