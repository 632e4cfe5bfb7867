#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

// What a folder tree holds at one moment: every file and folder under root
// (hidden ones included) by its path relative to root, with each file's bytes
// and each entry's modification time. Taken before an action and compared
// after it, it shows that the action wrote nothing there:
//
//     const TreeSnapshot before(sources);
//     ... the run ...
//     QCOMPARE(before.changes(), QString());  // lists what changed, if anything
class TreeSnapshot {
public:
    explicit TreeSnapshot(const QString& root);

    const QString& root() const { return root_; }
    // The relative paths, sorted; folders end in "/".
    QStringList paths() const { return entries_.keys(); }
    // The bytes of a file of the snapshot ("" for a folder or a missing path).
    QByteArray bytes(const QString& relative) const { return entries_.value(relative).bytes; }

    // What differs in later from this snapshot, one line per path ("added
    // A/x.jpg", "removed B/", "bytes changed: A/y.jpg", "modified: A/"); ""
    // when nothing does.
    QString changesTo(const TreeSnapshot& later) const;
    // The same against the tree as it is now.
    QString changes() const { return changesTo(TreeSnapshot(root_)); }

    bool operator==(const TreeSnapshot& other) const { return changesTo(other).isEmpty(); }

private:
    struct Entry {
        bool folder = false;
        QByteArray bytes;
        QDateTime modified;
    };

    QString root_;
    QMap<QString, Entry> entries_;
};

}  // namespace testsupport
