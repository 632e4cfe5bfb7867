#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>

namespace settings {

// The store's texts for Qt's translation, under one context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(settings)
};

namespace {

#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
// The store is an INI file that this code checks before QSettings reads it.
constexpr bool kFileStore = true;
#else
constexpr bool kFileStore = false;
#endif

// The application is the organisation and there is no application name, so the
// store is ~/.config/Vantrel.conf on Linux; on Windows it is the registry key
// HKCU\Software\Vantrel, named in full.
// The system-wide fallback (/etc/xdg, HKLM) is never read: only what this user
// stored counts, and only that can be deleted.
//
// QSettings writes through QSaveFile, which follows a link to its target and
// replaces the target, so a linked store stays a link. The write stays atomic
// (a new file renamed over the old one): a write cut short never leaves a
// truncated store.
class Store : public QSettings {
public:
#ifdef Q_OS_WIN
    // On Windows the key HKEY_CURRENT_USER\Software\Vantrel itself, its
    // sections the keys below it: an organisation without an application
    // name would put them under Vantrel\OrganizationDefaults.
    explicit Store(const QString& application)
        : QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + application,
                    QSettings::NativeFormat) {}
#else
    explicit Store(const QString& application)
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, application) {
        setFallbacksEnabled(false);
    }
#endif
};

// Whether the store is there at all. On Windows QSettings makes the key of
// the store as soon as it reads it; asked first, a read makes nothing.
bool storeExists(const QString& application, const QString& file) {
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
        .childGroups()
        .contains(application, Qt::CaseInsensitive);
#else
    Q_UNUSED(application);
    return QFileInfo::exists(file);
#endif
}

QString keyPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

QString lockPath(const QString& file) {
    // The name QSettings locks the store under, next to the path it was given
    // (next to a link, not its target).
    return file + QStringLiteral(".lock");
}

// Refuses a store file that QSettings must not read: one too large to be a
// store, or no regular file at all (reading a FIFO would wait forever).
void checkBeforeReading(const QString& file) {
    if (!kFileStore) {
        return;
    }
    const QFileInfo info(file);  // follows a link
    if (!info.exists()) {
        return;
    }
    if (!info.isFile()) {
        throw StoreError(StoreError::Kind::NotAFile, file);
    }
    if (info.size() > kMaxStoreBytes) {
        throw StoreError(StoreError::Kind::TooLarge, file, QString::number(info.size()));
    }
}

// The system's reason why file, or the folders a write needs, cannot be
// written; QSettings reports only that the write failed.
QString whyNotWritable(const QString& file) {
    QStringList folders{QFileInfo(file).absolutePath()};  // where the lock goes
    const QFileInfo target(QFileInfo(file).canonicalFilePath());
    if (target.exists()) {
        QFile existing(target.filePath());
        // Opened for writing without truncating, and closed unwritten.
        if (!existing.open(QIODevice::ReadWrite)) {
            return existing.errorString();
        }
        folders << target.absolutePath();  // where the new file is made
    }
    for (const QString& folder : folders) {
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".settings-probe-XXXXXX")));
        if (!probe.open()) {
            return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder),
                                                probe.errorString());
        }
    }
    return {};
}

// Waits for the store's lock, then lets it go again at once: QSettings takes
// the same lock for its write and would wait for it without end. What this
// finds out in time is a lock that stays: a folder in its place, or a program
// that holds it.
void checkLock(const QString& file) {
    if (!kFileStore) {
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(lockPath(file));
    if (lock.tryLock(kLockWaitMs)) {
        lock.unlock();
        return;
    }
    if (lock.error() == QLockFile::LockFailedError) {
        throw StoreError(StoreError::Kind::Locked, lockPath(file));
    }
    throw StoreError(StoreError::Kind::NotWritable, file, whyNotWritable(file));
}

// Whether bytes read as a settings file: each line a [section], a comment,
// blank, or key=value with a key that is text (UTF-8, no control
// characters); a value may hold any bytes, as a path may. QSettings itself
// takes almost any bytes for keys of some kind, and writing them back would
// lose what the file held: a file that is not so is damaged, never rewritten.
bool looksLikeStore(const QByteArray& bytes) {
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#') ||
            (trimmed.startsWith('[') && trimmed.endsWith(']'))) {
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (equals <= 0) {
            return false;
        }
        const QByteArray key = trimmed.first(equals);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString keyText = utf8(key);
        if (utf8.hasError() || std::any_of(keyText.cbegin(), keyText.cend(), [](QChar c) {
                return c.category() == QChar::Other_Control;
            })) {
            return false;
        }
    }
    return true;
}

// The keys QSettings finds in bytes, or nothing when it cannot parse them. A
// copy of its own is parsed: QSettings keeps what it read of a file, and any
// change it could not write, for the whole process, reports a format error
// only to the first reader, and would show a second look at the store itself
// that cached state instead of the file.
std::optional<QStringList> keysIn(const QByteArray& bytes) {
    if (!looksLikeStore(bytes)) {
        return std::nullopt;
    }
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/sorvind-settings-XXXXXX.conf"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) {
        return QStringList();  // cannot tell: counts as parsed, with the store's own status
    }
    const QSettings parsed(copy.fileName(), QSettings::IniFormat);
    if (parsed.status() == QSettings::FormatError) {
        return std::nullopt;
    }
    return parsed.allKeys();
}

// Refuses a store file that QSettings could not read or parse, before a
// QSettings is made for it (making one writes what an earlier failed write of
// this process left pending): a store it could not parse would be written back
// without what it failed to understand. Returns the keys the file holds.
QStringList checkRead(const QString& file) {
    if (!kFileStore || !QFileInfo::exists(file)) {
        return {};
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        throw StoreError(StoreError::Kind::Unreadable, file, in.errorString());
    }
    const std::optional<QStringList> keys = keysIn(in.readAll());
    if (!keys) {
        throw StoreError(StoreError::Kind::Unparsable, file);
    }
    return *keys;
}

// The same for what QSettings itself found. Where the file was read above, an
// access error is the write of a change left pending by an earlier failure.
void checkStatus(const Store& store, const QString& file) {
    switch (store.status()) {
        case QSettings::NoError:
            return;
        case QSettings::FormatError:
            throw StoreError(StoreError::Kind::Unparsable, file);
        case QSettings::AccessError:
            if (kFileStore) {
                throw StoreError(StoreError::Kind::NotWritable, file, whyNotWritable(file));
            }
            throw StoreError(StoreError::Kind::Unreadable, file);
    }
}

void sync(Store& store, const QString& file) {
    store.sync();
    if (store.status() != QSettings::NoError) {
        throw StoreError(StoreError::Kind::NotWritable, file, whyNotWritable(file));
    }
}

}  // namespace

StoreError::StoreError(Kind kind, const QString& file, const QString& reason)
    : platform::Error(QStringLiteral("settings store %1").arg(file)),
      kind_(kind),
      file_(file),
      reason_(reason) {}

QString StoreError::describe() const {
    const QString file = QDir::toNativeSeparators(file_);
    const QString reason = reason_.isEmpty() ? Texts::tr("the system gave no reason") : reason_;
    switch (kind_) {
        case Kind::TooLarge:
            return Texts::tr(
                       "The settings file %1 is %2 bytes, too large to be a settings file (at most "
                       "%3 bytes). It was not read and is left as it is.")
                .arg(file, reason_)
                .arg(kMaxStoreBytes);
        case Kind::NotAFile:
            return Texts::tr(
                       "The settings file %1 is not a regular file. It was not read and is left as "
                       "it is.")
                .arg(file);
        case Kind::Unreadable:
            return Texts::tr("The settings file %1 could not be read: %2.").arg(file, reason);
        case Kind::Unparsable:
            return Texts::tr(
                       "The settings file %1 is not in the settings format and could not be read. "
                       "It is left as it is.")
                .arg(file);
        case Kind::Locked:
            return Texts::tr(
                       "The settings file is locked: its lock %1 could not be taken within %2 "
                       "seconds. If no other Sorvind or Uninstall is running, remove %1.")
                .arg(file)
                .arg(kLockWaitMs / 1000);
        case Kind::NotWritable:
            return Texts::tr("The settings file %1 could not be written: %2.").arg(file, reason);
    }
    return {};
}

QString getSetting(const QString& application, const QString& section, const QString& key) {
    const QString file = storeLocation(application);
    if (!kFileStore && !storeExists(application, file)) {
        return {};
    }
    checkBeforeReading(file);
    checkRead(file);
    const Store store(application);
    checkStatus(store, file);
    const QVariant value = store.value(keyPath(section, key));
    // An unquoted value with commas, as written by hand, reads as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", "));
    }
    return value.toString();
}

void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    const QString file = storeLocation(application);
    checkBeforeReading(file);
    checkRead(file);
    checkLock(file);
    Store store(application);
    checkStatus(store, file);
    store.setValue(keyPath(section, key), value);
    // Written at once, so that the other program sees it while this one runs.
    sync(store, file);
}

bool deleteSettings(const QString& application) {
    const QString file = storeLocation(application);
    if (!storeExists(application, file)) {
        return false;  // nothing stored (a link to nothing stays as it is)
    }
    checkBeforeReading(file);
    // What the file holds now, not what this process may still have pending.
    const QStringList keys = checkRead(file);
    bool hadValues = !keys.isEmpty();
    if (hadValues || !kFileStore) {
        checkLock(file);
        Store store(application);
        checkStatus(store, file);
        hadValues = hadValues || !store.allKeys().isEmpty();
        if (hadValues) {
            store.clear();
            sync(store, file);
        }
    }
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    // Nothing of the application is left, so neither is its file: QSettings
    // keeps an emptied file. A link stays, its target emptied. A file that
    // cannot be removed holds no values, so that changes nothing.
    if (!QFileInfo(file).isSymLink()) {
        QFile::remove(file);
    }
#elif defined(Q_OS_WIN)
    // Nor its key: QSettings empties the key and keeps it.
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    software.remove(application);
    software.sync();
#endif
    return hadValues;
}

QString storeLocation(const QString& application) {
    if (kFileStore) {
        // Where QSettings puts a native per-user store of an organisation
        // without an application name; computed, so that nothing is read.
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QLatin1Char('/') + application + QStringLiteral(".conf");
    }
    return Store(application).fileName();
}

}  // namespace settings
