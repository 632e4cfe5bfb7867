#include "core/GatheringPlan.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

#include "core/ScreenshotName.h"
#include "core/Texts.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/PlatformError.h"
#include "platform/ShownText.h"

namespace core {

namespace {

void showFolder(FolderView& view, const QString& dir) {
    view.setBrowserPath(dir);
    view.setFileListPath(view.browserPath());
}

// The key under which the output folder's filesystem tells names apart.
QString keyOf(const QString& name, bool foldsCase) {
    return foldsCase ? name.toCaseFolded() : name;
}

// The lowest index of each map name (its key), so that each file's lookup
// takes constant time however long the list is.
QHash<QString, int> lowestIndexes(const QStringList& mapNames, bool foldsCase) {
    QHash<QString, int> index;
    index.reserve(mapNames.size());
    for (int j = static_cast<int>(mapNames.size()) - 1; j >= 0; --j) {
        index.insert(keyOf(mapNames.at(j), foldsCase), j);  // backwards: the lowest stays
    }
    return index;
}

// The same lowest indexes as views of mapNames' own texts, which must outlive
// them: a listed name's map part is then looked up without a copy of it.
QHash<QStringView, int> lowestIndexViews(const QStringList& mapNames) {
    QHash<QStringView, int> index;
    index.reserve(mapNames.size());
    for (int j = static_cast<int>(mapNames.size()) - 1; j >= 0; --j) {
        index.insert(QStringView(mapNames.at(j)), j);
    }
    return index;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Which maps' copies may meet under one name, in a folder that tells letter
// case apart. Two copies of one map never do (their numbers differ), and the
// names of two maps' copies can only be equal when one map's name is the
// other's with digits after it ("a" and "a1": a10000.jpg is the name of a's
// copy numbered 10000 and of a1's numbered 0); the copies of all other maps
// need no comparing. Only maps with copies can meet: a long map list of
// names no file has costs nothing here.
std::vector<bool> mapsThatMayMeet(const GatheringPlan& plan) {
    const QStringList& mapNames = plan.mapNames;
    QSet<QString> names;
    for (const PlannedCopy& copy : plan.copies) {
        names.insert(mapNames.at(copy.map));
    }
    QSet<QString> meeting;
    for (const QString& name : names) {
        for (qsizetype end = name.size(); end > 0 && isAsciiDigit(name.at(end - 1));) {
            const QString shorter = name.left(--end);
            if (names.contains(shorter)) {
                meeting.insert(name);
                meeting.insert(shorter);
            }
        }
    }
    std::vector<bool> may(size_t(mapNames.size()));
    for (qsizetype j = 0; j < mapNames.size(); ++j) {
        may[size_t(j)] = meeting.contains(mapNames.at(j));
    }
    return may;
}

// The last four characters of a file's name as the filesystem holds it: for
// a name all ASCII its bytes as they are, as decoding gives them in every
// encoding the systems use, without decoding the whole name.
QString extensionOf(const QByteArray& file) {
    if (std::all_of(file.cbegin(), file.cend(), [](char b) { return uchar(b) < 0x80; })) {
        return QString::fromLatin1(QByteArrayView(file).last(std::min<qsizetype>(4, file.size())));
    }
    return extension(platform::pathText(file));
}

QString inOtherCase(const QString& existing, const QString& name) {
    return existing == name ? name
                            : Texts::tr(
                                  "%1 (which the output folder's filesystem takes for "
                                  "%2, as it ignores letter case)")
                                  .arg(existing, name);
}

}  // namespace

QByteArray GatheringPlan::source(const PlannedCopy& copy) const {
    return folder(copy.dir) + copy.file;
}

QByteArray GatheringPlan::folder(int dir) const {
    return platform::pathBytes(platform::endingInSeparator(dirs.at(dir)));
}

QString GatheringPlan::shown(const PlannedCopy& copy) const {
    return platform::shownText(platform::joined(dirs.at(copy.dir), platform::pathText(copy.file)));
}

QString GatheringPlan::shownName(const PlannedCopy& copy) const {
    return platform::shownText(out + name(copy));
}

QString GatheringPlan::name(const PlannedCopy& copy) const {
    return copyName(mapNames.at(copy.map), copy.number, extensionOf(copy.file));
}

QString GatheringPlan::shown(const LeftOut& shot) const {
    if (shot.sameAs < 0) {
        return Texts::tr("%1: already in the collection as %2")
            .arg(shown(shot.shot), platform::shownText(out + shot.inCollection));
    }
    const PlannedCopy& copy = copies.at(shot.sameAs);
    return Texts::tr("%1: the same as %2, copied as %3")
        .arg(shown(shot.shot), shown(copy), shownName(copy));
}

ShortNameError::ShortNameError(QString fileName, QString inFolder)
    : platform::Error(
          Texts::tr("%1 in %2 is too short for a screenshot name").arg(fileName, inFolder)),
      name(std::move(fileName)),
      folder(std::move(inFolder)) {}

QString ShortNameError::describe() const {
    return Texts::tr("The file \"%1\" in the folder %2 is too short to hold a map name and number.")
        .arg(name, folder);
}

QString ShortNameError::cause() const {
    return Texts::tr(
               "the file \"%1\" in the folder %2 is too short to hold a map name and "
               "number")
        .arg(name, folder);
}

void refuseOutputAmongSources(const QStringList& dirs, const QString& out) {
    // The same folder by identity (device and inode, or the volume and file
    // index), so that links, bind mounts and other spellings of one folder all
    // count. (std::filesystem::equivalent cannot tell on Windows: MinGW's has
    // no file index.)
    const std::optional<platform::FileStamp> outFolder =
        platform::stampOf(platform::pathBytes(out));
    for (const QString& dir : dirs) {
        const std::optional<platform::FileStamp> folder =
            platform::stampOf(platform::pathBytes(dir));
        if (outFolder && folder && outFolder->known() && outFolder->sameFile(*folder)) {
            throw platform::PlatformError(
                QStringLiteral(QT_TRANSLATE_NOOP("platform", "Check output folder")), {out},
                Texts::tr("It is also a selected folder: %1").arg(dir))
                .withCause(Texts::tr("it is also one of the folders to gather from: %1").arg(dir));
        }
    }
}

void checkPass(FolderView& view, const QStringList& dirs, const QString& out) {
    refuseOutputAmongSources(dirs, out);
    for (const QString& dir : dirs) {
        showFolder(view, dir);
        const int count = view.fileCount();
        for (int k = 0; k < count; ++k) {
            // Only the length decides whether a map name can be read.
            const QString name = view.fileEntry(k);
            if (!hasMapName(name)) {
                throw ShortNameError(name, view.browserPath());
            }
        }
    }
}

GatheringPlan planCopies(FolderView& view, const QStringList& dirs, const QString& out,
                         const QStringList& mapNames, const QList<qint64>& firstNumbers) {
    GatheringPlan plan;
    plan.out = out;
    plan.mapNames = mapNames;
    plan.firstNumbers = firstNumbers.isEmpty() ? QList<qint64>(mapNames.size(), 0) : firstNumbers;
    plan.counters = plan.firstNumbers;

    const QHash<QStringView, int> mapIndex = lowestIndexViews(mapNames);

    plan.dirs = dirs;
    for (int dirIndex = 0; dirIndex < dirs.size(); ++dirIndex) {
        showFolder(view, dirs.at(dirIndex));
        const int count = view.fileCount();
        for (int k = 0; k < count; ++k) {
            const QString name = view.fileEntry(k);
            if (!hasMapName(name)) {
                throw ShortNameError(name, view.browserPath());
            }
            const auto found =
                mapIndex.constFind(QStringView(name).first(name.size() - kNameTailLength));
            if (found == mapIndex.cend()) {
                continue;
            }
            const int map = found.value();
            plan.copies.append({dirIndex, map, plan.counters[map]++, view.fileEntryBytes(k)});
        }
    }
    return plan;
}

void renumber(GatheringPlan& plan, const QList<qint64>& firstNumbers) {
    plan.firstNumbers = firstNumbers;
    plan.counters = firstNumbers;
    for (PlannedCopy& copy : plan.copies) {
        copy.number = plan.counters[copy.map]++;
    }
}

QList<Problem> preflight(const GatheringPlan& plan, const platform::FolderFacts& facts) {
    QList<Problem> problems;
    QHash<QString, QString> existing;  // key -> the name as the folder holds it
    existing.reserve(facts.names.size());
    for (const QString& name : facts.names) {
        existing.insert(keyOf(name, facts.foldsCase), name);
    }
    // key -> index of the copy that takes it, for the copies that may meet
    QHash<QString, qsizetype> planned;
    const std::vector<bool> mayMeet = facts.foldsCase
                                          ? std::vector<bool>(size_t(plan.mapNames.size()), true)
                                          : mapsThatMayMeet(plan);
    QSet<int> pastLimit;  // the maps told of already
    // Every source's access rights, asked at once: the answers are the same
    // as one by one, and many files are asked side by side.
    QList<QByteArray> folders;
    folders.reserve(plan.dirs.size());
    for (int dir = 0; dir < plan.dirs.size(); ++dir) {
        folders.append(plan.folder(dir));
    }
    QList<platform::FolderFile> sources;
    sources.reserve(plan.copies.size());
    for (const PlannedCopy& copy : plan.copies) {
        sources.append({copy.dir, copy.file});
    }
    const std::vector<int> unreadable = platform::readErrors(folders, sources);

    for (qsizetype i = 0; i < plan.copies.size(); ++i) {
        const PlannedCopy& copy = plan.copies.at(i);
        if (copy.number > kHighestNumber) {
            // Told once a map: each further copy of it would only say the same.
            if (!pastLimit.contains(copy.map)) {
                pastLimit.insert(copy.map);
                problems.append(
                    {Problem::PastLimit, Texts::tr("the map %1 would be numbered past %2, the "
                                                   "highest number this program can count")
                                             .arg(plan.mapNames.at(copy.map))
                                             .arg(kHighestNumber)});
            }
            continue;
        }
        const QString name = plan.name(copy);
        if (name.contains(QChar::ReplacementCharacter)) {
            // The map part holds bytes the system's encoding cannot read: the
            // copy's name could not be written as they stand.
            problems.append({Problem::NotCarried,
                             Texts::tr("the map name of the file %1 in the folder %2 holds "
                                       "bytes that are not text in the system's encoding, "
                                       "so no copy can be named after it")
                                 .arg(platform::shownBytes(copy.file), plan.dirs.at(copy.dir))});
            continue;
        }
        if (const int error = unreadable[size_t(i)]; error != 0) {
            problems.append(
                {Problem::Unreadable, Texts::tr("%1 cannot be read: %2")
                                          .arg(plan.shown(copy), platform::systemReason(error))});
            continue;
        }
        // No character takes more than four bytes in the system's encoding:
        // only a name that may be too long is encoded to count them.
        if (name.size() * 4 > facts.maxNameBytes &&
            platform::pathBytes(name).size() > facts.maxNameBytes) {
            problems.append(
                {Problem::TooLong, Texts::tr("the name %1, which this run would give the copy of "
                                             "%2, is longer than the output folder's filesystem "
                                             "allows (%3 bytes)")
                                       .arg(name, plan.shown(copy))
                                       .arg(facts.maxNameBytes)});
            continue;
        }
        const QString key = keyOf(name, facts.foldsCase);
        if (const auto there = existing.constFind(key); there != existing.cend()) {
            problems.append(
                {Problem::Taken, Texts::tr("the output folder already holds %1, the name this "
                                           "run would give the copy of %2")
                                     .arg(inOtherCase(*there, name), plan.shown(copy))});
            continue;
        }
        if (!mayMeet[size_t(copy.map)]) {
            continue;
        }
        const auto other = planned.constFind(key);
        if (other == planned.cend()) {
            planned.insert(key, i);
        } else {
            const PlannedCopy& first = plan.copies.at(*other);
            problems.append(
                {Problem::Twice, Texts::tr("two copies would get the name %1: those of %2 and %3")
                                     .arg(inOtherCase(plan.name(first), name), plan.shown(first),
                                          plan.shown(copy))});
        }
    }
    return problems;
}

void forEachShotIn(const platform::FolderFacts& facts, const QStringList& mapNames,
                   const std::function<void(const QString&, int, QStringView)>& found) {
    const QHash<QString, int> mapIndex = lowestIndexes(mapNames, facts.foldsCase);
    constexpr int kDigits = 4;
    for (const QString& name : facts.names) {
        // map + at least four digits + a four-character extension. A map whose
        // name ends in digits reads some of them as its own: each split counts.
        const qsizetype end = name.size() - 4;
        qsizetype begin = end;
        while (begin > 0 && name.at(begin - 1).isDigit() && name.at(begin - 1) <= u'9') {
            --begin;
        }
        for (qsizetype split = begin; end - split >= kDigits; ++split) {
            const auto map = mapIndex.constFind(keyOf(name.left(split), facts.foldsCase));
            if (map != mapIndex.cend()) {
                found(name, *map, QStringView(name).mid(split, end - split));
            }
        }
    }
}

QList<qint64> numbersAfter(const QStringList& mapNames, const platform::FolderFacts& facts) {
    QList<qint64> next(mapNames.size(), 0);
    forEachShotIn(facts, mapNames, [&](const QString&, int map, QStringView digits) {
        // The field is all digits: only one too long for 64 bits fails to
        // read, and like any at or past the highest number it leaves no
        // number to go on with.
        bool ok = false;
        const qint64 number = digits.toLongLong(&ok);
        const qint64 after = ok ? std::min(number, kHighestNumber) + 1 : kHighestNumber + 1;
        next[map] = std::max(next[map], after);
    });
    return next;
}

LeftOutCounts countLeftOut(const GatheringPlan& plan) {
    LeftOutCounts counts;
    for (const LeftOut& shot : plan.leftOut) {
        ++(shot.sameAs >= 0 ? counts.earlier : counts.there);
    }
    return counts;
}

QStringList unmatchedMaps(const GatheringPlan& plan) {
    QSet<int> matched;
    for (const PlannedCopy& copy : plan.copies) {
        matched.insert(copy.map);
    }
    for (const LeftOut& shot : plan.leftOut) {
        matched.insert(shot.shot.map);  // matched, and there already
    }
    // A name listed twice matches under its first entry only.
    const QHash<QString, int> first = lowestIndexes(plan.mapNames, false);
    QStringList unmatched;
    for (int j = 0; j < plan.mapNames.size(); ++j) {
        if (first.value(plan.mapNames.at(j)) == j && !matched.contains(j)) {
            unmatched.append(plan.mapNames.at(j));
        }
    }
    return unmatched;
}

}  // namespace core
