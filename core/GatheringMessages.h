#pragma once

#include <QString>
#include <QStringList>

#include "core/GatheringPlan.h"
#include "platform/Dialogs.h"
#include "platform/PlatformError.h"

// Texts that both halves of the gathering pipeline show.
namespace core::messages {

// The longest list the details of a box spell out, one line an item; a gathering
// of many thousand shots would otherwise fill a box no one can read.
inline constexpr qsizetype kDetailsLimit = 1000;

// lines up to kDetailsLimit, then "... and N more." for the rest.
QStringList cappedLines(const QStringList& lines);

// The gathering's one error text for a failure after its checks began.
QString gatheringError();

// The output folder at path could not be made, and why: as a box and a
// command line tell it.
platform::Failure folderNotMade(const QString& path, const platform::PlatformError& error,
                                bool inTheWay);

// The output folder at path is a name Windows refuses, and why (what
// platform::whyWindowsRefusesPath says).
platform::Failure outputNameRefused(const QString& path, const QString& why);

// What a gathering into a collection that grows did, or with planned what
// it would do: "2 new shots copied to OUT/; 11 already in the collection
// were left out." (planned: "2 new shots would be copied to OUT/; 11 already
// in the collection would be left out"). Counted through %n, so that each
// language says "1 new shot" its own way.
QString grownReport(qsizetype copied, const LeftOutCounts& leftOut, const QString& out,
                    bool planned = false);

// A gathering refused or failed, for a command line: "gather into OUT/: why".
QString cannotGather(const QString& out, const QString& why);

// The sources whose read did not answer when a gathering was stopped (a dead
// network share), one line each: "No answer came from a read of SRC: ...".
QStringList unanswered(const QStringList& sources);

}  // namespace core::messages
