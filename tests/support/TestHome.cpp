#include "tests/support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "settings/SettingsStore.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace testsupport {

namespace {

// Marks a folder as a test home, so that a home is only ever shared with a
// child process when it really is one.
const QString kMarker = QStringLiteral(".sorvind-test-home");
const char kHomeVariable[] = "SORVIND_TEST_HOME";

// _Exit runs no destructors and need not flush streams, hence the explicit fflush.
[[noreturn]] void stop(const QString& why) {
    std::fprintf(stderr, "test home: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(1);
}

// The empty check matters: QDir("") is the current folder, so an unset variable would look for the
// marker there.
bool isTestHome(const QString& path) {
    return !path.isEmpty() && QFileInfo(QDir(path).filePath(kMarker)).isFile();
}

QString makeFolder(const QString& home, const QString& name, QFileDevice::Permissions perms) {
    const QString folder = QDir(home).filePath(name);
    // mkpath succeeds on an existing folder without changing its permissions, so they are set
    // separately. Only the last folder gets them: for ".local/share" that is "share".
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, perms)) {
        stop(QStringLiteral("cannot make %1").arg(folder));
    }
    return folder;
}

}  // namespace

TestHome::TestHome(Share share) {
    const QString inherited = qEnvironmentVariable(kHomeVariable);
    if (share == Share::WithParent && isTestHome(inherited)) {
        path_ = inherited;
    } else {
        owned_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                 QStringLiteral("/sorvind-test-home-XXXXXX"));
        if (!owned_->isValid()) {
            stop(QStringLiteral("cannot make a temporary home: %1").arg(owned_->errorString()));
        }
        path_ = QDir(owned_->path()).canonicalPath();
        QFile marker(QDir(path_).filePath(kMarker));
        if (!marker.open(QIODevice::WriteOnly)) {
            stop(QStringLiteral("cannot mark %1 as a test home").arg(path_));
        }
    }

    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    qputenv("HOME", QFile::encodeName(path_));
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(makeFolder(path_, QStringLiteral(".config"), owner)));
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(makeFolder(path_, QStringLiteral(".local/share"), owner)));
    qputenv("XDG_CACHE_HOME",
            QFile::encodeName(makeFolder(path_, QStringLiteral(".cache"), owner)));
    qputenv("XDG_STATE_HOME",
            QFile::encodeName(makeFolder(path_, QStringLiteral(".local/state"), owner)));
    // Qt insists on a runtime folder that only its owner can enter.
    qputenv("XDG_RUNTIME_DIR",
            QFile::encodeName(makeFolder(path_, QStringLiteral("runtime"), owner)));
    qputenv(kHomeVariable, QFile::encodeName(path_));
    // Widget tests need no display; one the caller chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

#ifdef Q_OS_WIN
    // Windows keeps the store in the registry, under HKEY_CURRENT_USER. For
    // this process that key becomes one of the test's own, so that the user's
    // settings are neither read nor written; it goes when the test that made
    // the home ends. A program the test starts does not inherit it: the key is
    // named after the home, so that a child that shares the home shares it too.
    registryKey_ = QStringLiteral("Software\\Sorvind tests\\%1").arg(QFileInfo(path_).fileName());
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(registryKey_.utf16()),
                        0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) {
        stop(QStringLiteral(
                 "cannot give the test a registry key of its own under HKEY_CURRENT_USER\\%1; "
                 "no test runs, so that the real store stays untouched")
                 .arg(registryKey_));
    }
    RegCloseKey(key);
    // Sorvind's own folders (its journals, its cache) are in the local
    // application data folder, which the shell reads from the user's part of
    // the registry: in the test's key, it is the test home's.
    QSettings shellFolders(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                          "CurrentVersion\\Explorer\\User Shell Folders"),
                           QSettings::NativeFormat);
    const QString local = makeFolder(path_, QStringLiteral("AppData/Local"), owner);
    const QString roaming = makeFolder(path_, QStringLiteral("AppData/Roaming"), owner);
    shellFolders.setValue(QStringLiteral("Local AppData"), QDir::toNativeSeparators(local));
    shellFolders.setValue(QStringLiteral("AppData"), QDir::toNativeSeparators(roaming));
    shellFolders.sync();
    if (!QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(path_)) {
        stop(
            QStringLiteral("the local application data folder %1 is not inside the test's home %2")
                .arg(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), path_));
    }
#else
    const QString store = settings::storeLocation(settings::kApplication);
    if (!QDir::cleanPath(store).startsWith(path_ + u'/')) {
        stop(QStringLiteral("the settings store %1 is not inside the test's home %2; no test "
                            "runs, so that the real store stays untouched")
                 .arg(store, path_));
    }
#endif
}

TestHome::~TestHome() {
#ifdef Q_OS_WIN
    if (!registryKey_.isEmpty()) {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (owned_) {
            RegDeleteTreeW(HKEY_CURRENT_USER,
                           reinterpret_cast<const wchar_t*>(registryKey_.utf16()));
        }
    }
#endif
}

void installEnglish() {
    static QTranslator english;
    // Started by hand, without ctest's SORVIND_TEST_BIN: build/tests/AREA/.
    const QString bin = qEnvironmentVariable(
        "SORVIND_TEST_BIN", QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
    const QString folder = bin + QStringLiteral("/translations");
    if (!english.load(QStringLiteral("sorvind_en"), folder) ||
        !QCoreApplication::installTranslator(&english)) {
        stop(QStringLiteral("cannot load the English catalog from %1").arg(folder));
    }
}

}  // namespace testsupport
