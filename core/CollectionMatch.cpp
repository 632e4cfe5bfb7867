#include "core/CollectionMatch.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/RunAside.h"

namespace core {

namespace {

using platform::ContentHash;
using platform::FileStamp;

// Shots of one map are compared by size first, and then by digest.
struct SizeKey {
    int map;
    qint64 size;
    bool operator==(const SizeKey&) const = default;
};

struct HashKey {
    int map;
    ContentHash hash;
    bool operator==(const HashKey&) const = default;
};

size_t qHash(const SizeKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.map, key.size);
}

size_t qHash(const HashKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.map, key.hash.high, key.hash.low);
}

// The files whose digests a comparison needs, each read at most once.
class Digests {
public:
    // Adds the file (once) and returns its place.
    qsizetype add(const QByteArray& path, const FileStamp& stamp, bool followLinks) {
        const auto found = places_.constFind(path);
        if (found != places_.cend()) {
            return *found;
        }
        const qsizetype place = files_.size();
        places_.insert(path, place);
        files_.append({path, followLinks});
        stamps_.push_back(stamp);
        return place;
    }

    // Takes every digest the cache knows, reads the rest (side by side) and
    // keeps what it read in the cache.
    void take(HashCache& cache, ProgressView& view) {
        hashes_.assign(stamps_.size(), std::nullopt);
        QList<platform::FileToRead> unknown;
        std::vector<FileStamp> unknownStamps;
        std::vector<size_t> unknownPlaces;
        for (size_t i = 0; i < stamps_.size(); ++i) {
            hashes_[i] = cache.find(stamps_[i]);
            if (!hashes_[i]) {
                unknown.append(files_.at(qsizetype(i)));
                unknownStamps.push_back(stamps_[i]);
                unknownPlaces.push_back(i);
            }
        }
        if (unknown.isEmpty()) {
            return;
        }
        std::vector<std::optional<ContentHash>> read;
        // A read that does not return (a dead share) is left once the program
        // is asked to end.
        view.waitWhileComparing([&] {
            read = platform::unlessInterrupted([unknown, unknownStamps] {
                       return platform::hashUnchanged(unknown, unknownStamps);
                   }).value_or(std::vector<std::optional<ContentHash>>());
        });
        for (size_t k = 0; k < read.size(); ++k) {
            if (read[k]) {
                hashes_[unknownPlaces[k]] = read[k];
                cache.insert(unknownStamps[k], *read[k]);
            }
        }
    }

    const std::optional<ContentHash>& at(qsizetype place) const {
        return hashes_.at(size_t(place));
    }

private:
    QHash<QByteArray, qsizetype> places_;
    QList<platform::FileToRead> files_;
    std::vector<FileStamp> stamps_;
    std::vector<std::optional<ContentHash>> hashes_;
};

// A file of the output folder that may hold a shot of a map the plan copies.
struct Held {
    QString name;
    int map;
    qsizetype place = -1;  // in the digests, once its size matches a shot's
};

}  // namespace

void leaveOutWhatIsThere(GatheringPlan& plan, const platform::FolderFacts& facts, HashCache& cache,
                         ProgressView& view) {
    QSet<int> copiedMaps;
    for (const PlannedCopy& copy : std::as_const(plan.copies)) {
        copiedMaps.insert(copy.map);
    }
    QList<Held> held;
    forEachShotIn(facts, plan.mapNames, [&](const QString& name, int map, QStringView) {
        if (copiedMaps.contains(map)) {
            held.append({name, map});
        }
    });

    // Sizes first: the output folder's files as they stand (a link is no
    // shot the folder holds), and the sources (links followed, as copied).
    QList<platform::FileToRead> files;
    files.reserve(held.size() + plan.copies.size());
    for (const Held& file : std::as_const(held)) {
        files.append({platform::pathBytes(plan.out + file.name), false});
    }
    for (const PlannedCopy& copy : std::as_const(plan.copies)) {
        files.append({plan.source(copy), true});
    }
    const std::vector<std::optional<FileStamp>> stamps = platform::regularFileStamps(files);
    const auto heldStamp = [&](qsizetype i) -> const std::optional<FileStamp>& {
        return stamps[size_t(i)];
    };
    const auto copyStamp = [&](qsizetype i) -> const std::optional<FileStamp>& {
        return stamps[size_t(held.size() + i)];
    };

    // Which sizes stand for more than one file: only those files are read.
    QHash<SizeKey, int> heldSizes;  // how many held files of a map have the size
    QHash<SizeKey, int> firstDir;   // the first folder whose shot has it
    QSet<SizeKey> inTwoFolders;
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (heldStamp(i)) {
            ++heldSizes[{held.at(i).map, heldStamp(i)->size}];
        }
    }
    for (qsizetype i = 0; i < plan.copies.size(); ++i) {
        const PlannedCopy& copy = plan.copies.at(i);
        if (!copyStamp(i)) {
            continue;
        }
        const SizeKey key{copy.map, copyStamp(i)->size};
        const auto first = firstDir.constFind(key);
        if (first == firstDir.cend()) {
            firstDir.insert(key, copy.dir);
        } else if (*first != copy.dir) {
            inTwoFolders.insert(key);
        }
    }

    Digests digests;
    std::vector<qsizetype> copyPlaces(size_t(plan.copies.size()), -1);
    for (qsizetype i = 0; i < plan.copies.size(); ++i) {
        if (!copyStamp(i)) {
            continue;
        }
        const SizeKey key{plan.copies.at(i).map, copyStamp(i)->size};
        if (heldSizes.contains(key) || inTwoFolders.contains(key)) {
            copyPlaces[size_t(i)] =
                digests.add(files.at(held.size() + i).path, *copyStamp(i), true);
        }
    }
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (heldStamp(i) && firstDir.contains({held.at(i).map, heldStamp(i)->size})) {
            held[i].place = digests.add(files.at(i).path, *heldStamp(i), false);
        }
    }
    digests.take(cache, view);
    if (platform::interruption() != 0) {
        throw platform::Stopped(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Compare with the collection")),
            {plan.out});
    }

    // The output folder's file of each map and digest: the first name in
    // order, so that the same folder always gives the same answer.
    QHash<HashKey, QString> inCollection;
    for (const Held& file : std::as_const(held)) {
        if (file.place < 0 || !digests.at(file.place)) {
            continue;
        }
        QString& name = inCollection[{file.map, *digests.at(file.place)}];
        if (name.isEmpty() || file.name < name) {
            name = file.name;
        }
    }

    QList<PlannedCopy> kept;
    kept.reserve(plan.copies.size());
    QHash<HashKey, qsizetype> copied;  // -> the kept copy that makes those bytes first
    for (qsizetype i = 0; i < plan.copies.size(); ++i) {
        const PlannedCopy& copy = plan.copies.at(i);
        const qsizetype place = copyPlaces[size_t(i)];
        if (place < 0 || !digests.at(place)) {
            kept.append(copy);
            continue;
        }
        const HashKey key{copy.map, *digests.at(place)};
        if (const auto there = inCollection.constFind(key); there != inCollection.cend()) {
            plan.leftOut.append({copy, *there, -1, kept.size(), key.hash});
            continue;
        }
        const auto earlier = copied.constFind(key);
        if (earlier != copied.cend() && kept.at(*earlier).dir != copy.dir) {
            plan.leftOut.append({copy, QString(), *earlier, kept.size(), key.hash});
            continue;
        }
        if (earlier == copied.cend()) {
            copied.insert(key, kept.size());
        }
        kept.append(copy);
    }
    plan.copies = std::move(kept);
}

}  // namespace core
