#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/MainWindowView.h"

// The rename run's check pass and copy pass, shared by the run itself and by
// the command line's dry run, so that a plan names exactly the copies a run
// makes.
namespace core {

// A listed file whose name is too short to hold a map name and number.
struct ShortNameError {
    QString name;
    QString folder;  // as the folder browser shows it
};

// One copy of the copy pass: source is copied straight to temporary in the
// output folder; the finishing pass later gives it final.
struct CopyStep {
    QString source;
    QString temporary;
    QString final;
};

// Refuses an output folder out that is one of dirs (the run would write into
// a source folder and rename its files), then lists every folder of dirs
// through the view's folder browser and file list and reads every listed name
// as the copy pass will. Throws platform::PlatformError for the output folder
// and for a folder that cannot be opened, and ShortNameError for a name of
// fewer than 8 characters.
void checkPass(MainWindowView& view, const QStringList& dirs, const QString& out);

// Lists every folder of dirs again and calls onCopy, in folder-then-file order,
// for each file whose map name equals one of mapNames (the lowest such index
// wins), numbered from that map's counter. The counter is counted on only
// after onCopy returns, so a copy that throws is not counted. out ends in a
// separator. Throws as checkPass does (but for the output folder test, which
// checkPass has made), and whatever onCopy throws.
void copyPass(MainWindowView& view, const QStringList& dirs, const QString& out,
              const QStringList& mapNames, QList<qint32>& counters,
              const std::function<void(const CopyStep&)>& onCopy);

}  // namespace core
