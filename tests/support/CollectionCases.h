#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A table of collections that a gathering meets, shared by the tests that
// run it through the window and through sorvind-cli: which shots the output
// folder holds, which are selected, what the run asks, leaves out and copies.
// Entries are "name=bytes" (in the output folder) and "folder/name=bytes"
// (selected, folders selected in the order they first appear); the maps
// chosen are harbor and mill.
namespace testsupport::collections {

inline const QStringList kMaps{QStringLiteral("harbor"), QStringLiteral("mill")};

// The columns, for a test's _data():
//   collection  QStringList  the output folder's files ("name=bytes"); none: no folder
//   sources     QStringList  the selected shots ("folder/name=bytes")
//   changed     QString      a file rewritten with bytes of the same size and its
//                            date kept, after a first run read it ("OUT/name=bytes"
//                            or "folder/name=bytes"); "" for none
//   question    QString      the number-on question; "" when none is asked
//   leftOut     QStringList  each shot left out: "folder/name=name in the folder", or
//                            "folder/name=earlier folder/name>name of its copy"
//   added       QStringList  the copies made ("name=bytes")
//   told        QString      the report, or why nothing was copied; %1 the output
//                            folder with a separator at its end
void addColumns();
void addRows();

// The current row of the table, in a test function.
struct Case {
    QStringList collection;
    QStringList sources;
    QString changed;
    QString question;
    QStringList leftOut;
    QStringList added;
    QString told;
};
Case fetch();

// The files of a case, made under root: the output folder OUT (when the
// collection names any file), the source folders; every file dated alike.
// Returns the source folders in the order to select them.
QStringList make(const QString& root, const QStringList& collection, const QStringList& sources);

// Rewrites the file of changed (see above) under root, its date kept.
void change(const QString& root, const QString& changed);

// The dry run's line for a shot of leftOut, as sorvind-cli prints it.
QString leftOutLine(const QString& root, const QString& shot);

// What a snapshot of OUT, taken before the run, says of the copies added.
QString additions(const QStringList& added);

// The name and the bytes of an entry "name=bytes".
QString nameOf(const QString& entry);
QByteArray bytesOf(const QString& entry);

}  // namespace testsupport::collections
