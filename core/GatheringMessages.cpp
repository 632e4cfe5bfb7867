/*
 * Builds the sentences a gathering reports, either as plain strings or as a Failure that holds
 * separate wordings for a box and a command line. The functions share no state and do not call one
 * another, so each can be used at any point of a run. Paths go through platform::shownText before
 * they enter a sentence, except in grownReport, which puts in out as it is given.
 */
#include "core/GatheringMessages.h"

#include <QStringList>

#include "core/Texts.h"
#include "platform/ShownText.h"

namespace core::messages {

using platform::Failure;

QStringList cappedLines(const QStringList& lines) {
    if (lines.size() <= kDetailsLimit) {
        return lines;
    }
    // The early return above guarantees more than kDetailsLimit lines here, so first() stays in
    // range and the count is at least 1. With 1003 lines the result has 1001: the first 1000, then
    // "... and 3 more."
    return lines.first(kDetailsLimit) +
           QStringList{Texts::tr("... and %1 more.").arg(lines.size() - kDetailsLimit)};
}

QString gatheringError() {
    return QStringList{
        Texts::tr("An error has occurred while renaming files."),
        Texts::tr("Please check that you have selected the correct maps and directories,"),
        Texts::tr("that the output directory is not the same as an input directory, "
                  "and that the "),
        Texts::tr("files are not being used by any other programs."),
    }
        .join(QStringLiteral("\r\n"));
}

Failure folderNotMade(const QString& path, const platform::PlatformError& error, bool inTheWay) {
    // "File exists" alone would puzzle: say what is in the way.
    const QString why = inTheWay ? Texts::tr("a file of that name is in the way") : error.reason();
    Failure failure;
    const QString shown = platform::shownText(path);
    // Both values go in through one arg call: a folder name that itself holds "%2" is then not
    // taken for the place of the reason.
    failure.text = Texts::tr("The output folder %1 could not be made: %2.").arg(shown, why);
    // The details keep the error's own description even when inTheWay has replaced its reason in
    // the text.
    failure.details = error.describe();
    failure.cannot = Texts::tr("cannot make the output folder %1: %2").arg(shown, why);
    return failure;
}

Failure outputNameRefused(const QString& path, const QString& why) {
    Failure failure;
    const QString shown = platform::shownText(path);
    failure.text = Texts::tr("The output folder %1 cannot be used: %2.").arg(shown, why);
    // No PlatformError comes with a refused name, so the details can only repeat the text.
    failure.details = failure.text;
    failure.cannot = Texts::tr("cannot use the output folder %1: %2").arg(shown, why);
    return failure;
}

QString grownReport(qsizetype copied, const LeftOutCounts& leftOut, const QString& out,
                    bool planned) {
    const int n = static_cast<int>(copied);
    // Only %n is filled here; %1 stays open until out is put in at the end.
    const QString done = planned ? Texts::tr("%n new shots would be copied to %1", nullptr, n)
                                 : Texts::tr("%n new shots copied to %1", nullptr, n);
    const int there = static_cast<int>(leftOut.there);
    const int earlier = static_cast<int>(leftOut.earlier);
    QString left;
    // Also taken when both counts are 0, which then reports 0 already in the collection.
    if (earlier == 0) {
        left = planned ? Texts::tr("%n already in the collection would be left out", nullptr, there)
                       : Texts::tr("%n already in the collection were left out.", nullptr, there);
    } else if (there == 0) {
        left = planned ? Texts::tr("%n the same as a shot from an earlier folder would be left out",
                                   nullptr, earlier)
                       : Texts::tr("%n the same as a shot from an earlier folder were left out.",
                                   nullptr, earlier);
    } else {
        const int total = static_cast<int>(leftOut.total());
        // Chained arg calls are fine here, as numbers bring in no new place marks: there = 9 fills
        // %1, then earlier = 2 fills %2.
        left = (planned ? Texts::tr("%n would be left out: %1 already in the collection, %2 the "
                                    "same as a shot from an earlier folder",
                                    nullptr, total)
                        : Texts::tr("%n were left out: %1 already in the collection, %2 the same "
                                    "as a shot from an earlier folder.",
                                    nullptr, total))
                   .arg(there)
                   .arg(earlier);
    }
    return done.arg(out) + QStringLiteral("; ") + left;
}

QString cannotGather(const QString& out, const QString& why) {
    return Texts::tr("cannot gather into %1: %2").arg(platform::shownText(out), why);
}

// Keeps the order of sources, with no cap on the lines; an empty list gives an empty list.
QStringList unanswered(const QStringList& sources) {
    QStringList lines;
    for (const QString& source : sources) {
        lines.append(Texts::tr("No answer came from a read of %1: its copy was left unfinished, "
                               "and nothing of it is kept.")
                         .arg(platform::shownText(source)));
    }
    return lines;
}

}  // namespace core::messages
