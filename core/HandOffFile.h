#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// The map list hand-off file: line 1 the count as " N ", then one map name per
// line, every line ending in CR LF, in the system's 8-bit encoding.
namespace core {

inline const QString kHandOffFileName = QStringLiteral("temp.dat");

// Why a hand-off file could not be read, in words for the user.
class HandOffError : public std::runtime_error {
public:
    explicit HandOffError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Creates or truncates path and writes names. Throws platform::PlatformError.
void writeMapList(const QString& path, const QStringList& names);

// Reads the names back, nothing trimmed. Throws HandOffError when the file is
// missing or unreadable, its first line holds no count, or fewer names follow
// than it announces. A count of 0 gives an empty list.
QStringList readMapList(const QString& path);

}  // namespace core
