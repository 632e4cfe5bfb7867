#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/Journal.h"

// A gathering run again: the last gathering into an output folder, from the
// same folders with the same maps and file types, numbering on after what the
// collection holds, so that only what is new is copied.
namespace core {

struct GatheringAgain {
    QString folder;           // the output folder, as its history names it
    RecordedRequest request;  // of the newest gathering there
    QStringList folders;      // of its folders, those still there as they were
    QStringList missing;      // "the folder PATH is gone" (or another folder now), for each
};

// What gathering again into out would take, from its history; nothing when
// out has no gathering whose request is kept (a journal of the first version
// kept none). Throws JournalError and platform::PlatformError as readHistory
// does.
std::optional<GatheringAgain> gatheringAgain(const QString& out);

// "Gather again into OUT from the same 3 folders (day1, day2, day3)?", the
// folders by their names, the first three and then "...".
QString againQuestion(const GatheringAgain& again);

// Why again cannot go on as it is, for a box and a command line: the folders
// gone or replaced, each named, and that --continue (or Yes) goes on without
// them; or that none is left.
platform::Failure againRefusal(const GatheringAgain& again, bool canGoOn);

}  // namespace core
