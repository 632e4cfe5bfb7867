#include "settings/SettingsStore.h"

#include <QFile>
#include <QSettings>

namespace settings {

namespace {

// The application is the organisation and there is no application name, so the
// store is ~/.config/Vantrel.conf on Linux and HKCU\Software\Vantrel on Windows.
// The system-wide fallback (/etc/xdg, HKLM) is never read: only what this user
// stored counts, and only that can be deleted.
class Store : public QSettings {
public:
    explicit Store(const QString& application)
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, application) {
        setFallbacksEnabled(false);
    }
};

QString keyPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

}  // namespace

QString getSetting(const QString& application, const QString& section, const QString& key) {
    const Store store(application);
    const QVariant value = store.value(keyPath(section, key));
    // An unquoted value with commas, as written by hand, reads as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", "));
    }
    return value.toString();
}

void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    Store store(application);
    store.setValue(keyPath(section, key), value);
    // Written at once, so that the other program sees it while this one runs.
    store.sync();
}

bool deleteSettings(const QString& application) {
    bool hadValues = false;
    QString fileName;
    {
        Store store(application);
        if (store.status() != QSettings::NoError) {
            return false;  // unreadable: leave it for the user to look at
        }
        hadValues = !store.allKeys().isEmpty();
        if (hadValues) {
            store.clear();
            store.sync();
            if (store.status() != QSettings::NoError) {
                return false;
            }
        }
        fileName = store.fileName();
    }
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    // QSettings keeps an emptied INI file (and may leave its lock file). It
    // holds no values any more, so a file that cannot be removed changes nothing.
    QFile::remove(fileName);
    QFile::remove(fileName + QStringLiteral(".lock"));
#endif
    return hadValues;
}

QString storeLocation(const QString& application) {
    return Store(application).fileName();
}

}  // namespace settings
