/*
 * Creates the cache and state subfolders of a given folder, then redirects the process's
 * environment into it and undoes this on destruction. set() records a variable's old value in
 * before_ ahead of overwriting it, and the destructor replays that list. On Windows a registry
 * value is saved and put back in the same way.
 */
#include "tests/support/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

namespace {

#ifdef Q_OS_WIN
// Where the shell reads the local application data folder from; in a test
// HKEY_CURRENT_USER is the test home's key.
QSettings shellFolders() {
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                    "CurrentVersion\\Explorer\\User Shell Folders"),
                     QSettings::NativeFormat);
}
const QString kLocalAppData = QStringLiteral("Local AppData");
#endif

}  // namespace

UserFoldersIn::UserFoldersIn(const QString& folder) {
    const QDir dir(folder);
    // mkpath() also succeeds on a folder that exists already, so one folder can serve several
    // objects in turn.
    if (!dir.mkpath(QStringLiteral("cache")) || !dir.mkpath(QStringLiteral("state"))) {
        qFatal("cannot make the folders of %s", qPrintable(folder));
    }
#ifdef Q_OS_WIN
    set("TEMP", QDir::toNativeSeparators(folder));
    set("TMP", QDir::toNativeSeparators(folder));
    // The cache and the state folder are one there; the state's name stands for both.
    QSettings shell = shellFolders();
    localAppDataBefore_ = shell.value(kLocalAppData).toString();
    shell.setValue(kLocalAppData, QDir::toNativeSeparators(dir.filePath(QStringLiteral("state"))));
    shell.sync();
    // cleanPath() brings separators and trailing slashes to one form, so that only a real
    // difference of place counts.
    if (QDir::cleanPath(QDir::tempPath()) != QDir::cleanPath(folder) ||
        !QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
             .startsWith(QDir::cleanPath(folder))) {
        qFatal("the temporary and the local application data folder do not follow %s",
               qPrintable(folder));
    }
#else
    set("XDG_RUNTIME_DIR", folder);
    set("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")));
    set("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")));
#endif
}

UserFoldersIn::~UserFoldersIn() {
    for (const auto& [variable, value] : before_) {
        // Null marks a variable that was unset; putting it back as an empty value would leave it
        // set.
        if (value.isNull()) {
            qunsetenv(variable);
        } else {
            qputenv(variable, value);
        }
    }
#ifdef Q_OS_WIN
    QSettings shell = shellFolders();
    shell.setValue(kLocalAppData, localAppDataBefore_);
    shell.sync();
#endif
}

void UserFoldersIn::set(const char* variable, const QString& value) {
    // Only the pointer to the name is kept, so the name must outlive the object, as string
    // literals do.
    before_.emplace_back(variable,
                         qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray());
    qputenv(variable, QFile::encodeName(value));
}

}  // namespace testsupport
