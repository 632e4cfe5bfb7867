#include "core/HandOffPlace.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/Texts.h"
#include "platform/PlatformError.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace core {

namespace {

QString folderPath() {
    QString base;
    QString name = QStringLiteral("sorvind");
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Without XDG_RUNTIME_DIR, Qt would make up a runtime folder in /tmp with a
    // warning; the temporary folder below serves as well.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
#endif
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#ifdef Q_OS_UNIX
        // The temporary folder may be every user's (/tmp).
        name += u'-' + QString::number(::geteuid());
#endif
    }
    return QDir(base).filePath(name);
}

}  // namespace

// Another user must not be able to choose or read the list: a folder that
// someone else made, or made a link, in a shared temporary folder is refused.
void checkOwnFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    QString why;
    if (info.isSymLink() || info.isJunction()) {
        why = Texts::tr("%1 is a link, not a folder").arg(shown);
    } else if (!info.isDir()) {
        why = Texts::tr("%1 is not a folder").arg(shown);
    }
#ifdef Q_OS_UNIX
    else if (info.ownerId() != ::geteuid()) {
        why = Texts::tr("the folder %1 belongs to another user").arg(shown);
    } else if (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) {
        why = Texts::tr("other users may open the folder %1; it must be yours alone").arg(shown);
    }
#endif
    if (!why.isEmpty()) {
        throw platform::PlatformError(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")),
                                      {folder}, why);
    }
}

QString handOffFolder() {
    const QString folder = folderPath();
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink()) {
        checkOwnFolder(folder);
    }
    return folder;
}

QString makeHandOffFolder() {
    return makeOwnFolder(folderPath());
}

QString makeOwnFolder(const QString& folder) {
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink() &&
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo::exists(folder)) {
        throw platform::PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory")), {folder},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The folder could not be made")));
    }
    checkOwnFolder(folder);
    return folder;
}

}  // namespace core
