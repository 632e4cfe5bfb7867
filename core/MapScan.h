#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/MainWindowView.h"

namespace core {

struct MapScanResult {
    QStringList names;       // each distinct map name once, in the order of its first file
    QStringList unreadable;  // selected folders that could not be opened (skipped)
    QStringList refused;     // why each name the hand-off file cannot carry is not in names
};

// Walks the view's folder browser and file list through the selected folders
// (rows 1 and up of the directory list), under the type filter in force, and
// reports each new map name (file names longer than 8 characters only) to
// onName as it is found. A name that the hand-off file could not carry is
// refused (see mapNameProblem), not reported. Leaves the browser at the last
// folder it could open.
MapScanResult findMaps(MainWindowView& view,
                       const std::function<void(const QString&)>& onName = {});

}  // namespace core
