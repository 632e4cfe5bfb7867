/*
 * Works out where the program keeps its own data and refuses places that another user could
 * control. The three path functions just compute a name and touch nothing on disk. A caller passes
 * such a path to makeOwnFolder or existingOwnFolder, which both end in checkOwnFolder, so a path
 * they return has passed the same test whether the folder is new or old. checkOwnFile does the
 * like for a file already open. Refusals come as PlatformError.
 */
#include "platform/OwnFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/PlatformError.h"
#include "platform/Texts.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

QString runtimeFolder() {
    QString base;
    QString name = QStringLiteral("sorvind");
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Without XDG_RUNTIME_DIR, Qt would make up a runtime folder in /tmp with a
    // warning; the temporary folder below serves as well.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
#endif
    // Reached when the variable is unset or empty, and on systems where the block above is left
    // out. For user id 1000 and a temporary folder of /tmp the result is /tmp/sorvind-1000.
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#ifdef Q_OS_UNIX
        // The temporary folder may be every user's (/tmp).
        name += u'-' + QString::number(::geteuid());
#endif
    }
    return QDir(base).filePath(name);
}

QString cacheFolder() {
#ifdef Q_OS_WIN
    // The per-user local data folder, which is the cache's place there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Sorvind");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/sorvind");
#endif
}

QString stateFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt names no state folder before 6.7; the XDG rule is short. A relative
    // XDG_STATE_HOME is invalid and ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable gives an empty string, which is not absolute either, so this one
    // test covers unset, empty and relative values.
    if (!QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return QDir(base).filePath(QStringLiteral("sorvind"));
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Sorvind"));
#endif
}

// A folder that someone else made, or made a link, in a shared temporary
// folder is refused.
void checkOwnFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    QString why;
    // The link test must come first: isDir() and ownerId() follow a link and would describe its
    // target. A missing folder falls to the second branch.
    if (info.isSymLink() || info.isJunction()) {
        why = Texts::tr("%1 is a link, not a folder").arg(shown);
    } else if (!info.isDir()) {
        why = Texts::tr("%1 is not a folder").arg(shown);
    }
#ifdef Q_OS_UNIX
    else if (info.ownerId() != ::geteuid()) {
        // Any group or other bit is enough to refuse: 0700 passes, 0750 does not.
        why = Texts::tr("the folder %1 belongs to another user").arg(shown);
    } else if (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) {
        why = Texts::tr("other users may open the folder %1; it must be yours alone").arg(shown);
    }
#endif
    if (!why.isEmpty()) {
        throw PlatformError(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")), {folder},
                            why);
    }
}

QString makeOwnFolder(const QString& folder) {
    // exists() follows links and is false for a dangling one, hence the separate link test, which
    // leaves such a link for checkOwnFolder to refuse. The last exists() accepts a failed mkdir
    // when another process made the folder in between; the check below then judges that folder
    // too.
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink() &&
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo::exists(folder)) {
        throw PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory")), {folder},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The folder could not be made")));
    }
    checkOwnFolder(folder);
    return folder;
}

std::optional<QString> existingOwnFolder(const QString& folder) {
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        return std::nullopt;
    }
    checkOwnFolder(folder);
    return folder;
}

void checkOwnFile(const QFile& file) {
#ifdef Q_OS_UNIX
    struct stat info;
    QString why;
    // Asks about the open descriptor, not the name, so a file renamed into place since the opening
    // cannot be judged instead. Reading by others is allowed: 0644 passes, 0664 does not.
    if (::fstat(file.handle(), &info) != 0) {
        why = systemReason(errno);
    } else if (info.st_uid != ::geteuid()) {
        why = Texts::tr("the file belongs to another user");
    } else if (info.st_mode & (S_IWGRP | S_IWOTH)) {
        why = Texts::tr("other users may write the file; it must be yours alone");
    }
    if (!why.isEmpty()) {
        throw PlatformError(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open file")),
                            {file.fileName()}, why);
    }
#else
    (void)file;
#endif
}

}  // namespace platform
