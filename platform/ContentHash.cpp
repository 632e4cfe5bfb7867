/*
 * Computes 128-bit XXH3 digests of files and of bytes in memory, and turns them into text and
 * back. The overloads taking a path or a QFile end in the QIODevice one, which feeds one block
 * after another to a single hash state, so memory use does not grow with the file.
 */
#include "platform/ContentHash.h"

#include <xxhash.h>
#include <QFile>
#include <memory>

#include "platform/PlatformError.h"

namespace platform {

namespace {

// PlatformError adds " failed" to the operation's name.
const QString kRead = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Read file"));

// Large enough that a read costs little per byte, small enough to stay in cache.
constexpr qint64 kBlockSize = 1 << 20;

// The state comes from XXH3_createState, which aligns it specially, so plain delete must not free
// it.
struct StateFree {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

}  // namespace

// Zero padding keeps each half 16 digits wide: high 1 and low 10 give fifteen zeros, 1, fifteen
// zeros, a. Unpadded, fromHex would refuse the length.
QString ContentHash::toHex() const {
    return QStringLiteral("%1%2")
        .arg(high, 16, 16, QLatin1Char('0'))
        .arg(low, 16, 16, QLatin1Char('0'));
}

std::optional<ContentHash> ContentHash::fromHex(const QString& text) {
    if (text.size() != 32)
        return std::nullopt;
    // toULongLong alone would also take upper case, spaces, a sign or a 0x prefix.
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return std::nullopt;
    }
    bool highOk = false;
    bool lowOk = false;
    ContentHash hash;
    hash.high = text.left(16).toULongLong(&highOk, 16);
    hash.low = text.mid(16).toULongLong(&lowOk, 16);
    if (!highOk || !lowOk)
        return std::nullopt;
    return hash;
}

ContentHash hashFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw PlatformError(kRead, {path}, file.errorString());
    }
    return hashFile(file, path);
}

ContentHash hashFile(QFile& file) {
    return hashFile(file, file.fileName());
}

ContentHash hashFile(QIODevice& file, const QString& path) {
    std::unique_ptr<XXH3_state_t, StateFree> state(XXH3_createState());
    if (!state || XXH3_128bits_reset(state.get()) == XXH_ERROR) {
        throw PlatformError(kRead, {path},
                            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Out of memory")));
    }
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0) {
            throw PlatformError(kRead, {path}, file.errorString());
        }
        if (got == 0)
            break;
        // Only the got bytes count; after a short read the rest of block is stale or
        // uninitialized.
        XXH3_128bits_update(state.get(), block.constData(), static_cast<size_t>(got));
    }
    const XXH128_hash_t digest = XXH3_128bits_digest(state.get());
    return ContentHash{digest.high64, digest.low64};
}

ContentHash hashBytes(QByteArrayView bytes) {
    // Unseeded like the streaming state, so both give equal digests for equal bytes.
    const XXH128_hash_t digest = XXH3_128bits(bytes.data(), static_cast<size_t>(bytes.size()));
    return ContentHash{digest.high64, digest.low64};
}

}  // namespace platform
