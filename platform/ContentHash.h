#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QFile;

namespace platform {

// A 128-bit digest of a file's bytes (XXH3): fast enough to read a collection
// at the disk's speed, wide enough that two different shots never share one
// in practice. Not meant to resist a forger.
struct ContentHash {
    quint64 high = 0;
    quint64 low = 0;

    friend bool operator==(const ContentHash&, const ContentHash&) = default;

    // 32 lower-case hexadecimal digits, high half first.
    QString toHex() const;
    // The digest toHex() wrote; nothing for any other text.
    static std::optional<ContentHash> fromHex(const QString& text);
};

// A digest taken from bytes as they come, block after block: the same as
// hashBytes of them all at once.
class ContentHasher {
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    void add(const char* bytes, qsizetype size);
    ContentHash digest() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digest of every byte of the file at path, read from its start to its
// end. Throws PlatformError when the file cannot be opened or read.
ContentHash hashFile(const QString& path);

// The digest of the bytes of file, open for reading, from where it stands to
// its end; path names it in the error. Throws PlatformError when it cannot be
// read.
ContentHash hashFile(QIODevice& file, const QString& path);

// The same of a file open for reading, named by its own name.
ContentHash hashFile(QFile& file);

// The digest of bytes held in memory, the same as of a file holding them.
ContentHash hashBytes(QByteArrayView bytes);

}  // namespace platform
