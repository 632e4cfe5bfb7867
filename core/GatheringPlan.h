#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <limits>

#include "core/FolderView.h"
#include "platform/ContentHash.h"
#include "platform/Error.h"
#include "platform/outputfolder/OutputFolder.h"

// The gathering's plan: which file is copied under which name, and what
// stands in the way of a copy. core::prepare (GatheringPipeline.h) plans through
// here for every front end.
namespace core {

// The highest number a copy can be given; the counters themselves count in
// 64 bits, so that a plan that would pass it is found, never wrapped around.
constexpr qint64 kHighestNumber = std::numeric_limits<qint32>::max();

// A listed file whose name is too short to hold a map name and number.
class ShortNameError : public platform::Error {
public:
    ShortNameError(QString name, QString folder);
    QString describe() const override;
    QString cause() const override;
    QString name;
    QString folder;  // as the folder browser shows it
};

// One copy: a file of a selected folder goes into the output folder under a
// map's number. Kept small (a plan may hold a hundred thousand); GatheringPlan
// tells its paths and its name.
struct PlannedCopy {
    int dir = 0;        // index into the plan's folders
    int map = 0;        // index into the map list
    qint64 number = 0;  // the map's number for this copy, past kHighestNumber
                        // only in a plan that preflight refuses
    QByteArray file;    // the source's name as the filesystem holds it
};
}  // namespace core
// A plan's list grows by moving its copies' bytes, as for the QByteArray alone.
Q_DECLARE_TYPEINFO(core::PlannedCopy, Q_RELOCATABLE_TYPE);
namespace core {

// A selected shot the plan leaves out, as a collection holds its bytes
// already under its map, or a copy from an earlier folder makes them.
struct LeftOut {
    PlannedCopy shot;        // the shot (its number is none)
    QString inCollection;    // the output folder's file of the same bytes; or
    qsizetype sameAs = -1;   // the plan's copy of an earlier folder's shot of them
    qsizetype position = 0;  // how many of the plan's copies come before it
    // The digest its bytes had: the copy it is the same as must have it too
    // once made, or the shot is in the collection nowhere.
    platform::ContentHash hash = {};
};

struct GatheringPlan {
    QString out;  // the output folder, ending in a separator
    QStringList dirs;
    QStringList mapNames;
    QList<PlannedCopy> copies;   // in folder-then-file order
    QList<LeftOut> leftOut;      // in the same order, among the copies
    QList<qint64> firstNumbers;  // each map's first number
    QList<qint64> counters;      // each map's next number after the plan
    QStringList notes;           // what the gathering's details say besides (a cache ignored)

    // The source's path as the filesystem holds it, built from the selected
    // folder's own text: folder(copy.dir) + copy.file.
    QByteArray source(const PlannedCopy& copy) const;
    // The folder dirs[dir] as the filesystem holds it, ending in a separator.
    QByteArray folder(int dir) const;
    // The same path for people: control characters as escapes, a name that
    // is not text with replacement characters.
    QString shown(const PlannedCopy& copy) const;
    // The copy's final name: map, number, the source's extension.
    QString name(const PlannedCopy& copy) const;
    // Its path in the output folder for people, as shown() writes it.
    QString shownName(const PlannedCopy& copy) const;
    // What a shot left out matches, for people: "DIR/harbor0003.jpg: already
    // in the collection as OUT/harbor0001.jpg", or the same as an earlier
    // folder's shot and the copy made of it.
    QString shown(const LeftOut& shot) const;
};

// Refuses an output folder out that is one of dirs (the gathering would write
// into a source folder). Throws platform::PlatformError.
void refuseOutputAmongSources(const QStringList& dirs, const QString& out);

// Refuses an output folder out that is one of dirs, then lists every folder
// of dirs through the view's folder browser and file list and reads every
// listed name as the plan does. Throws platform::PlatformError for the output
// folder and for a folder that cannot be opened, and ShortNameError for a
// name of fewer than 8 characters.
void checkPass(FolderView& view, const QStringList& dirs, const QString& out);

// Lists every folder of dirs once, checks every name as checkPass does and
// plans, in folder-then-file order, a copy of each file whose map name
// equals one of mapNames (the lowest such index wins), each map numbered
// from its entry of firstNumbers (0 for all when empty): the check pass and
// the plan share one reading of each folder, and a short name anywhere
// refuses the whole plan. out ends in a separator. Throws as checkPass does
// (but for the output folder test).
GatheringPlan planCopies(FolderView& view, const QStringList& dirs, const QString& out,
                         const QStringList& mapNames, const QList<qint64>& firstNumbers = {});

// Numbers the plan's copies of each map on from firstNumbers instead.
void renumber(GatheringPlan& plan, const QList<qint64>& firstNumbers);

// What keeps a planned copy from being made.
struct Problem {
    enum Kind {
        Taken,       // the output folder holds the name already
        Twice,       // two copies would have one name
        TooLong,     // the filesystem takes no name that long
        Unreadable,  // the source cannot be read
        NotCarried,  // the map part of the source's name is not valid text
        PastLimit,   // a map's copies would be numbered past kHighestNumber (once a map)
    };
    Kind kind;
    QString text;  // one clause for people, without a full stop
};

// Checks every planned copy against the output folder as facts read it, and
// against the other copies. Reads no file but each source's access rights.
QList<Problem> preflight(const GatheringPlan& plan, const platform::FolderFacts& facts);

// Calls found(name, map, digits) for each entry name of the output folder
// that is a shot of a map of mapNames: the map's name (letter case as the
// folder's filesystem tells), at least four digits, a four-character
// extension. A map whose name ends in digits reads some of them as its own,
// so each split counts: one name may be a shot of more than one map.
void forEachShotIn(
    const platform::FolderFacts& facts, const QStringList& mapNames,
    const std::function<void(const QString& name, int map, QStringView digits)>& found);

// For each map, one past the highest number of its copies already in the
// output folder (0 where it has none): where a growing collection goes on.
// A number field of kHighestNumber or more, however long, gives
// kHighestNumber + 1: nothing can be numbered after it.
QList<qint64> numbersAfter(const QStringList& mapNames, const platform::FolderFacts& facts);

// How many shots the plan leaves out: those the collection holds already,
// and those a copy from an earlier folder makes.
struct LeftOutCounts {
    qsizetype there = 0;
    qsizetype earlier = 0;
    qsizetype total() const { return there + earlier; }
};
LeftOutCounts countLeftOut(const GatheringPlan& plan);

// The maps of the plan's list that no file matched (each name once); a shot
// left out matched.
QStringList unmatchedMaps(const GatheringPlan& plan);

}  // namespace core
