#pragma once

#include <QString>

#include "platform/Error.h"

// The per-user settings store both programs share: application -> section ->
// key -> string, kept by QSettings in the platform's native per-user place.
//
// Where the store is a file (Linux), every operation checks it before QSettings
// reads it: a file over kMaxStoreBytes or one that is no regular file (a
// folder, a FIFO) is refused unread. A write waits at most kLockWaitMs for the
// store's lock and refuses a file QSettings could not parse, so that no store
// is ever replaced by one that lost what it held. A store that is a symbolic
// link is read and written through the link, which stays.
namespace settings {

// The names the programs use.
inline const QString kApplication = QStringLiteral("Vantrel");
inline const QString kSection = QStringLiteral("Data");
inline const QString kLastPathKey = QStringLiteral("LastPath");

// A real store holds a few hundred bytes; anything this large is not one. The
// bound leaves room for a stored path of a million characters, which the value
// may be (it has no limit of its own), while a file of hundreds of megabytes is
// refused before it costs its size several times over in memory.
constexpr qint64 kMaxStoreBytes = 4 * 1024 * 1024;
// How long a write waits for another program's lock on the store.
constexpr int kLockWaitMs = 3000;

// Why the store could not be used. Thrown by every operation below.
class StoreError : public platform::Error {
public:
    enum class Kind {
        TooLarge,     // over kMaxStoreBytes: not read
        NotAFile,     // a folder, FIFO or device where the file should be
        Unreadable,   // could not be opened for reading
        Unparsable,   // not a settings file QSettings can read
        Locked,       // its lock could not be taken in time
        NotWritable,  // the change could not be written
    };

    // file: the store (or, for Locked, its lock); reason: the system's words,
    // when it gave any.
    StoreError(Kind kind, const QString& file, const QString& reason = QString());

    Kind kind() const { return kind_; }
    const QString& file() const { return file_; }
    const QString& reason() const { return reason_; }

    QString describe() const override;

private:
    Kind kind_;
    QString file_;
    QString reason_;
};

// The stored string, or "" when the application, section or key is missing.
QString getSetting(const QString& application, const QString& section, const QString& key);

// Stores value, creating what is needed and replacing any earlier value.
void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// Removes everything stored for application, every section and key; a store
// file that is left empty is removed too, unless it is a link (the link stays,
// and its target is left empty). Returns true when something was removed and
// false when nothing was stored.
bool deleteSettings(const QString& application);

// Where the store of application is kept: a file path, or a registry path on
// Windows. Reads nothing.
QString storeLocation(const QString& application);

}  // namespace settings
