#pragma once

// What each system's half of the reader (FileStampsPosix.cpp,
// FileStampsWindows.cpp) gives FileLook.cpp, which spreads the work over
// threads; for platform/ alone.
#include <QString>
#include <memory>
#include <optional>

#include "platform/FileLook.h"

namespace platform::system {

// A look of kind at a file stamped id; reason, why it failed.
inline FileLook lookOf(FileLook::Kind kind, const FileStamp& id = {}, const QString& reason = {}) {
    FileLook look;
    look.kind = kind;
    look.id = id;
    look.reason = reason;
    return look;
}

// The stamp of a regular file, nothing opened; nullopt for anything else or
// what cannot be asked.
std::optional<FileStamp> regularStamp(const FileToRead& file);

// What a look reads of a regular file.
enum class Read {
    Nothing,     // its stamp alone
    Bytes,       // its bytes, wherever the system has them
    FromDevice,  // its bytes as the device gives them back, the cache dropped first
};

// A folder open for looking at names directly in it, a link not followed.
class LookFolder {
public:
    // Throws PlatformError when folder cannot be opened.
    explicit LookFolder(const QString& folder);
    ~LookFolder();
    LookFolder(const LookFolder&) = delete;
    LookFolder& operator=(const LookFolder&) = delete;

    // lookAtFile of name in the folder, a link not followed, its bytes read
    // as read says. May be called from several threads at once.
    FileLook look(const QString& name, Read read) const;

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

}  // namespace platform::system
