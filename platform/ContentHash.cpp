/*
 * Computes 128-bit XXH3 digests and turns them into hex text and back. The hashFile overloads for
 * a path and a QFile end in the one for a QIODevice, which feeds blocks to a ContentHasher and
 * reports failures as PlatformError with the path. hashBytes does it in one call and gives the
 * same digest for the same bytes.
 */
#include "platform/ContentHash.h"

#include <xxhash.h>
#include <QFile>
#include <memory>
#include <new>

#include "platform/PlatformError.h"

namespace platform {

namespace {

// PlatformError adds " failed" to the operation's name.
const QString kRead = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Read file"));

// Large enough that a read costs little per byte, small enough to stay in cache.
constexpr qint64 kBlockSize = 1 << 20;

struct StateFree {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

}  // namespace

// Each half is padded to 16 digits, so the text has 32 and fromHex can split it in the middle: a
// half of 0x1f becomes fourteen zeros and "1f".
QString ContentHash::toHex() const {
    return QStringLiteral("%1%2")
        .arg(high, 16, 16, QLatin1Char('0'))
        .arg(low, 16, 16, QLatin1Char('0'));
}

std::optional<ContentHash> ContentHash::fromHex(const QString& text) {
    if (text.size() != 32)
        return std::nullopt;
    // toULongLong alone would also take a sign or a "0x" prefix. Capitals are refused too, so a
    // digest has one spelling.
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

struct ContentHasher::State {
    std::unique_ptr<XXH3_state_t, StateFree> xxh{XXH3_createState()};
};

ContentHasher::ContentHasher() : state_(std::make_unique<State>()) {
    if (!state_->xxh || XXH3_128bits_reset(state_->xxh.get()) == XXH_ERROR) {
        throw std::bad_alloc();
    }
}

// Defined here because destroying state_ needs the complete State.
ContentHasher::~ContentHasher() = default;

void ContentHasher::add(const char* bytes, qsizetype size) {
    XXH3_128bits_update(state_->xxh.get(), bytes, static_cast<size_t>(size));
}

ContentHash ContentHasher::digest() const {
    const XXH128_hash_t digest = XXH3_128bits_digest(state_->xxh.get());
    return ContentHash{digest.high64, digest.low64};
}

// Reads from the device's current position to its end, without rewinding; the device must be open.
// An empty file gives the digest of no bytes.
ContentHash hashFile(QIODevice& file, const QString& path) {
    std::optional<ContentHasher> hasher;
    try {
        hasher.emplace();
    } catch (const std::bad_alloc&) {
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
        hasher->add(block.constData(), got);
    }
    return hasher->digest();
}

ContentHash hashBytes(QByteArrayView bytes) {
    const XXH128_hash_t digest = XXH3_128bits(bytes.data(), static_cast<size_t>(bytes.size()));
    return ContentHash{digest.high64, digest.low64};
}

}  // namespace platform
