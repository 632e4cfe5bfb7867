#pragma once

#include <QString>
#include <QStringList>

#include "platform/Error.h"

// The map list hand-off file: line 1 the count as " N ", then one map name per
// line, every line ending in CR LF, in the system's 8-bit encoding. Where it
// lives: core/HandOffPlace.h; which names it can carry: core/HandOffNames.h.
namespace core {

inline const QString kHandOffFileName = QStringLiteral("temp.dat");

// The reader refuses a file larger than this, or with a longer line (its end
// not counted), so that no input can make it read or hold much.
inline constexpr qint64 kMaxHandOffBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxHandOffLineBytes = 64 * 1024;

// Why a hand-off file could not be read or written, in words for the user.
class HandOffError : public platform::Error {
public:
    // cannot: the same on a command line, "cannot read the map list FILE:
    // why"; empty where the message says it as well.
    explicit HandOffError(const QString& message, const QString& cannot = QString())
        : platform::Error(message), message_(message), cannot_(cannot) {}
    QString describe() const override { return message_; }
    const QString& cannot() const { return cannot_; }

private:
    QString message_;
    QString cannot_;
};

// Whose file a map list is read from.
enum class ListFile {
    // A file the user names (sorvind-cli --map-file): it may be a link, a
    // pipe or a device.
    Given,
    // A window's own hand-off file (core/HandOffFolder.h): never read through
    // a link, and only a regular file.
    Own,
};

// Creates or truncates path and writes names. Throws HandOffError, before the
// file is touched, when a name has a mapNameProblem; platform::PlatformError
// when the file cannot be written, or when path is a link or not a regular
// file (the file is never written through a link).
void writeMapList(const QString& path, const QStringList& names);

// Reads the names back, nothing trimmed; lines may end in CR LF, LF or CR.
// Throws HandOffError when the file is missing or unreadable, larger than
// kMaxHandOffBytes or with a line longer than kMaxHandOffLineBytes, its first
// line holds no count, a name is not one the writer could have written, or
// fewer names follow than it announces; for ListFile::Own also when it is a
// link or not a regular file. A count of 0 gives an empty list.
QStringList readMapList(const QString& path, ListFile kind = ListFile::Given);

}  // namespace core
