#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

#include "platform/ContentHash.h"
#include "platform/FileStamps.h"

namespace platform {
inline size_t qHash(const FileStamp& stamp, size_t seed = 0) noexcept {
    return qHashMulti(seed, stamp.device, stamp.inode, stamp.size, stamp.modifiedNs,
                      stamp.changedNs);
}
}  // namespace platform

namespace core {

// The digests of files read before, each under the file's stamp (device,
// inode, size, last write, last change: platform::FileStamp), kept in a file of this user's between
// runs, so that the shots of a collection are read once and not at every gathering. A digest is
// only ever given for the stamp it was stored under: a file changed since, or another file with the
// inode, has another stamp.
class HashCache {
public:
    // At most this many entries are kept (14 MiB on disk); the ones the
    // latest run used stay first.
    static constexpr qsizetype kMostEntries = qsizetype(1) << 18;

    struct Entry {
        platform::FileStamp stamp;
        platform::ContentHash hash;
        bool operator==(const Entry&) const = default;
    };

    // The user's cache: a file in platform::cacheFolder().
    static QString defaultPath();

    // Reads the cache at path. One that cannot be used (missing, unreadable,
    // damaged, too large, a link or no regular file) counts as empty; save()
    // then writes it anew, unless a link stands there. One that is not this
    // user's alone (in a folder that is a link, another user's or open to
    // others, or a file another user may have written) is ignored and never
    // written: ignoredWhy() says why.
    explicit HashCache(QString path);

    // The digest stored under stamp. Only for a stamp whose change time the
    // filesystem really keeps: where it is a copy of the last write in whole
    // seconds (FUSE, some network shares), a file rewritten with its write
    // time put back would keep its stamp, so nothing is given (nor kept).
    std::optional<platform::ContentHash> find(const platform::FileStamp& stamp);
    // A stamp that names no file for sure (device and inode both 0) is not
    // kept.
    void insert(const platform::FileStamp& stamp, const platform::ContentHash& hash);

    // Writes the cache back, when it gained an entry or could not be used as
    // it stood: in one step (a reader sees the old file or the new one, never
    // part of it), open to this user alone. The entries used since it was
    // read come first, then the older ones, up to kMostEntries. Throws
    // platform::PlatformError when it cannot be written.
    void save();

    const QString& path() const { return path_; }
    // Why the cache at path is not used, for a run's details; "" when it is.
    const QString& ignoredWhy() const { return ignoredWhy_; }
    qsizetype size() const { return entries_.size(); }

    // The entries of a cache file's bytes, in their order; nothing when the
    // bytes are not such a file, whole and undamaged.
    static std::optional<QList<Entry>> parse(QByteArrayView bytes);
    // The bytes of a cache file of entries; parse() gives them back.
    static QByteArray serialize(const QList<Entry>& entries);

private:
    struct Slot {
        Entry entry;
        bool used = false;
    };

    QString path_;
    QList<Slot> entries_;
    QHash<platform::FileStamp, qsizetype> index_;  // stamp -> index into entries_
    bool changed_ = false;                         // save() has something to write
    bool isLink_ = false;                          // a link at path: never written through
    QString ignoredWhy_;                           // not this user's alone: never read nor written
};

}  // namespace core
