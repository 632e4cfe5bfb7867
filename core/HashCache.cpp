/*
 * Keeps file digests between runs in one binary file, looked up by file stamp. The constructor
 * loads that file through parse(), find() and insert() work on the entries in memory, and save()
 * puts them back through serialize(). Two flags steer save(): changed_ asks for a write, while a
 * reason in ignoredWhy_ forbids it, so a cache refused on ownership grounds still works in memory
 * but never reaches the disk. index_ holds positions in entries_, which stay right because entries
 * are only appended or overwritten in place.
 */
#include "core/HashCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>

#include "core/Texts.h"
#include "platform/FileOps.h"
#include "platform/OwnFolders.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

// The file: a header (magic, version, count), count records of seven 64-bit
// little-endian numbers (device, inode, size, last write, last change, digest
// high, digest low), and the digest of all that, so that a damaged file is never believed.
// Binary and fixed in size: read at once, with nothing to parse but numbers.
constexpr char kMagic[8] = {'S', 'O', 'R', 'V', 'H', 'A', 'S', 'H'};
// parse() refuses a file with another number here, and the cache then starts empty. A change of
// the record's meaning needs a new number, since a file of the same size would otherwise be
// misread.
constexpr quint32 kVersion = 1;
constexpr qsizetype kHeaderBytes = 16;
constexpr qsizetype kRecordBytes = 56;
constexpr qsizetype kDigestBytes = 16;
// 16 + 262144 * 56 + 16 = 14680096 bytes.
constexpr qsizetype kMostBytes =
    kHeaderBytes + HashCache::kMostEntries * kRecordBytes + kDigestBytes;

const QString kFileName = QStringLiteral("content-hashes");

quint64 number(const char* at) {
    return qFromLittleEndian<quint64>(at);
}

void append(QByteArray& bytes, quint64 value) {
    char buffer[8];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, sizeof buffer);
}

// The argument's type picks the width written, so the count and version must be passed as quint32
// to fill four bytes each.
void append(QByteArray& bytes, quint32 value) {
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, sizeof buffer);
}

}  // namespace

QString HashCache::defaultPath() {
    return platform::joined(platform::cacheFolder(), kFileName);
}

HashCache::HashCache(QString path) : path_(std::move(path)) {
    // Another user who could put a cache here could make new shots be taken
    // for ones the collection holds.
    // (A file in the folder's place only makes the cache unkept: save() says so.)
    const QFileInfo folder(QFileInfo(path_).absolutePath());
    // A folder that does not exist yet passes unchecked: there is nothing to read in it, and
    // save() makes it.
    try {
        if (folder.isDir() || folder.isSymLink()) {
            platform::checkOwnFolder(folder.filePath());
        }
    } catch (const platform::PlatformError& e) {
        ignoredWhy_ = e.reason();
        return;
    }
    QFile file;
    const platform::RegularFileOpen opened =
        platform::openRegularFile(file, path_, QIODevice::ReadOnly);
    if (opened.kind != platform::RegularFileOpen::Opened) {
        // QFileInfo::exists() follows links and is false for one whose target is gone, so isLink_
        // is asked as well.
        isLink_ = opened.kind == platform::RegularFileOpen::Link;
        // Missing is the usual first run; anything else is rewritten.
        changed_ = QFileInfo::exists(path_) || isLink_;
        return;
    }
    // Checked on the open file, so the file judged is the one read below.
    try {
        platform::checkOwnFile(file);
    } catch (const platform::PlatformError& e) {
        ignoredWhy_ = e.reason();
        return;
    }
    std::optional<QList<Entry>> entries;
    // One byte more than allowed is asked for, so a file that grew after size() was taken comes
    // out too long and parse() refuses it.
    if (file.size() <= kMostBytes) {
        entries = parse(file.read(kMostBytes + 1));
    }
    if (!entries) {
        changed_ = true;  // damaged or too large: written anew
        return;
    }
    entries_.reserve(entries->size());
    index_.reserve(entries->size());
    // Of records with the same stamp the first is kept, so each stamp has one slot.
    for (const Entry& entry : *entries) {
        if (!index_.contains(entry.stamp)) {
            index_.insert(entry.stamp, entries_.size());
            entries_.append({entry, false});
        }
    }
}

std::optional<platform::ContentHash> HashCache::find(const platform::FileStamp& stamp) {
    if (!stamp.keepsChangeTime()) {
        return std::nullopt;
    }
    const auto found = index_.constFind(stamp);
    if (found == index_.cend()) {
        return std::nullopt;
    }
    // Marks the slot for save()'s order, but leaves changed_ alone: a run that only finds digests
    // writes nothing.
    Slot& slot = entries_[*found];
    slot.used = true;
    return slot.entry.hash;
}

void HashCache::insert(const platform::FileStamp& stamp, const platform::ContentHash& hash) {
    if ((stamp.device == 0 && stamp.inode == 0) || !stamp.keepsChangeTime()) {
        return;
    }
    const auto found = index_.constFind(stamp);
    if (found != index_.cend()) {
        Slot& slot = entries_[*found];
        // Storing the same digest again does not cause a write; a different one replaces the old
        // and does.
        changed_ = changed_ || !(slot.entry.hash == hash);
        slot = {{stamp, hash}, true};
        return;
    }
    index_.insert(stamp, entries_.size());
    entries_.append({{stamp, hash}, true});
    changed_ = true;
}

// changed_ is cleared only at the end, so after a throw the next call tries again.
void HashCache::save() {
    if (!changed_ || !ignoredWhy_.isEmpty()) {
        return;
    }
    const QString write =
        QStringLiteral(QT_TRANSLATE_NOOP("platform", "Write the cache of digests"));
    // QSaveFile would follow the link and replace its target, so this is refused before anything
    // is created.
    if (isLink_) {
        throw platform::PlatformError::ofSystem(write, {path_}, ELOOP);
    }
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    // Made open to this user alone, and written only while it is so.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    platform::makeOwnFolder(folder);

    QList<Entry> kept;
    kept.reserve(std::min(entries_.size(), kMostEntries));
    // Two passes, used entries first, each in stored order. With 200000 used and 100000 older
    // ones, the second pass adds 62144 and the rest are dropped.
    for (const bool used : {true, false}) {
        for (const Slot& slot : std::as_const(entries_)) {
            if (slot.used == used && kept.size() < kMostEntries) {
                kept.append(slot.entry);
            }
        }
    }
    QSaveFile file(path_);
    // Permissions are narrowed before the first byte is written. Leaving without commit() keeps
    // the old file.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw platform::PlatformError(write, {path_}, file.errorString());
    }
    const QByteArray bytes = serialize(kept);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw platform::PlatformError(write, {path_}, file.errorString());
    }
    changed_ = false;
}

std::optional<QList<HashCache::Entry>> HashCache::parse(QByteArrayView bytes) {
    // The size is tested first, so the header reads here and below stay within the bytes.
    if (bytes.size() < kHeaderBytes + kDigestBytes || bytes.size() > kMostBytes ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        qFromLittleEndian<quint32>(bytes.data() + 8) != kVersion) {
        return std::nullopt;
    }
    const quint32 count = qFromLittleEndian<quint32>(bytes.data() + 12);
    // The count must match the length exactly: one record needs 16 + 56 + 16 = 88 bytes. This also
    // keeps the loop below on whole records.
    if (count > kMostEntries ||
        bytes.size() != kHeaderBytes + qsizetype(count) * kRecordBytes + kDigestBytes) {
        return std::nullopt;
    }
    // The digest covers the header and records but not itself; with one record it starts at byte
    // 72.
    const qsizetype body = bytes.size() - kDigestBytes;
    const platform::ContentHash digest = platform::hashBytes(bytes.first(body));
    if (number(bytes.data() + body) != digest.high ||
        number(bytes.data() + body + 8) != digest.low) {
        return std::nullopt;
    }
    QList<Entry> entries;
    entries.reserve(count);
    for (const char* at = bytes.data() + kHeaderBytes; at < bytes.data() + body;
         at += kRecordBytes) {
        // The offsets must follow the order in which serialize() writes the seven values.
        const platform::FileStamp stamp{number(at), number(at + 8), qint64(number(at + 16)),
                                        qint64(number(at + 24)), qint64(number(at + 32))};
        entries.append(Entry{stamp, {number(at + 40), number(at + 48)}});
    }
    return entries;
}

QByteArray HashCache::serialize(const QList<Entry>& entries) {
    QByteArray bytes;
    bytes.reserve(kHeaderBytes + entries.size() * kRecordBytes + kDigestBytes);
    bytes.append(kMagic, sizeof kMagic);
    append(bytes, kVersion);
    append(bytes, quint32(entries.size()));
    for (const Entry& entry : entries) {
        const platform::FileStamp& stamp = entry.stamp;
        // Signed values go through quint64 and are cast back in parse(), which keeps negative ones
        // intact.
        for (const quint64 value :
             {stamp.device, stamp.inode, quint64(stamp.size), quint64(stamp.modifiedNs),
              quint64(stamp.changedNs), entry.hash.high, entry.hash.low}) {
            append(bytes, value);
        }
    }
    // Taken before the digest is appended, as parse() hashes only the bytes ahead of it.
    const platform::ContentHash digest = platform::hashBytes(bytes);
    append(bytes, digest.high);
    append(bytes, digest.low);
    return bytes;
}

}  // namespace core
