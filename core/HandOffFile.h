#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// The map list hand-off file: line 1 the count as " N ", then one map name per
// line, every line ending in CR LF, in the system's 8-bit encoding.
namespace core {

inline const QString kHandOffFileName = QStringLiteral("temp.dat");

// The reader refuses a file larger than this, or with a longer line (its end
// not counted), so that no input can make it read or hold much.
inline constexpr qint64 kMaxHandOffBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxHandOffLineBytes = 64 * 1024;

// Why a hand-off file could not be read or written, in words for the user.
class HandOffError : public std::runtime_error {
public:
    explicit HandOffError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Where the hand-off file lives: temp.dat in a folder of Sorvind's own, under
// the user's runtime folder ($XDG_RUNTIME_DIR) where the system has one, else
// under the per-user temporary folder. Throws platform::PlatformError when that
// folder exists but is a link, not a folder, or not this user's alone.
QString handOffPath();
// The same, making the folder (open to this user only) when it is missing.
QString makeHandOffPath();

// Why the hand-off file could not give name back exactly (a line break or
// another control character, a character the system's encoding cannot store),
// as a sentence for the user that names the map; nothing when it can.
std::optional<QString> mapNameProblem(const QString& name);

// text for a message: control characters (NUL included) and lone surrogates
// written as escapes (\n, \t, \0, \x1b, \ud800), so that nothing cuts or breaks it.
QString shownText(const QString& text);
// bytes for a message: printable ASCII as it is, every other byte as \xNN.
QString shownBytes(const QByteArray& bytes);

// Creates or truncates path and writes names. Throws HandOffError, before the
// file is touched, when a name has a mapNameProblem; platform::PlatformError
// when the file cannot be written.
void writeMapList(const QString& path, const QStringList& names);

// Reads the names back, nothing trimmed; lines may end in CR LF, LF or CR.
// Throws HandOffError when the file is missing or unreadable, larger than
// kMaxHandOffBytes or with a line longer than kMaxHandOffLineBytes, its first
// line holds no count, a name is not one the writer could have written, or
// fewer names follow than it announces. A count of 0 gives an empty list.
QStringList readMapList(const QString& path);

}  // namespace core
