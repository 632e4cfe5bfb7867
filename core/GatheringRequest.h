#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/HandOffFile.h"

namespace core {

class Selection;

// How a gathering goes about its work, beyond what it copies.
struct GatheringOptions {
    // Only prepare: nothing is written, not even the hidden probe that tells
    // whether the output folder's filesystem folds letter case.
    bool dryRun = false;
    // How many copies may be in flight at once; 0: as many as the output
    // folder takes well (platform::OutputFolder::copiesInFlight).
    int copiesInFlight = 0;
    // Whether each copy is read back from the device after the flush and
    // compared with its source (core/CopyCheck.h): Auto where the output
    // folder lies on a removable or network device.
    enum class Check { Auto, On, Off };
    Check checkCopies = Check::Auto;
    // Into a collection that grows, number on without asking (a gathering
    // run again, which the user has asked for already).
    bool numberOn = false;
};

// What a front end asks a gathering to do: the window's selection, or the command
// line's arguments made into one.
struct GatheringRequest {
    QStringList dirs;      // the selected folders, in the order of selection
    QString outputPath;    // as the user entered it
    qint32 shotCount = 0;  // the screenshots counted when the folders were selected
    QString mapListPath;   // the hand-off file that holds the chosen maps
    GatheringOptions options;
    ListFile mapListFile = ListFile::Given;  // Own for a window's own hand-off file
    // The file list's pattern the folders were listed under
    // (core/FilePatterns.h), kept in the gathering's record.
    QString pattern{};
    // The maps, instead of the hand-off file's: a gathering run again.
    std::optional<QStringList> maps{};
};

// The request of a selection; the selection itself is left as it is.
GatheringRequest requestOf(const Selection& selection, const QString& mapListPath,
                           GatheringOptions options = {});

}  // namespace core
