#pragma once

#include <QString>

// The per-user settings store both programs share: application -> section ->
// key -> string, kept by QSettings in the platform's native per-user place.
namespace settings {

// The names the programs use.
inline const QString kApplication = QStringLiteral("Vantrel");
inline const QString kSection = QStringLiteral("Data");
inline const QString kLastPathKey = QStringLiteral("LastPath");

// The stored string, or "" when the application, section or key is missing.
QString getSetting(const QString& application, const QString& section, const QString& key);

// Stores value, creating what is needed and replacing any earlier value.
void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// Removes everything stored for application, leaving nothing behind (no empty
// settings file either). Returns false when nothing was stored or it could not
// be removed.
bool deleteSettings(const QString& application);

// Where the store of application is kept: a file path, or a registry path on
// Windows.
QString storeLocation(const QString& application);

}  // namespace settings
