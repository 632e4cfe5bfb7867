/*
 * Builds the wording for runs that fail or cannot start, purely from the values passed in: nothing
 * is shown or stored here, so the callers decide where each text goes.
 */
#include "core/RunMessages.h"

#include <QStringList>

namespace core::messages {

QStringList cappedLines(const QStringList& lines) {
    if (lines.size() <= kDetailsLimit) {
        return lines;
    }
    // The note comes on top of the limit, so a shortened list has kDetailsLimit + 1 lines; five
    // lines too many end in "... and 5 more."
    return lines.first(kDetailsLimit) +
           QStringList{QStringLiteral("... and %1 more.").arg(lines.size() - kDetailsLimit)};
}

QString runError() {
    return QStringList{
        QStringLiteral("An error has occurred while renaming files."),
        QStringLiteral("Please check that you have selected the correct maps and directories,"),
        QStringLiteral("that the output directory is not the same as an input directory, "
                       "and that the "),
        QStringLiteral("files are not being used by any other programs."),
    }
        .join(QStringLiteral("\r\n"));
}

platform::Failure folderNotMade(const QString& path, const platform::PlatformError& error,
                                bool inTheWay) {
    // "File exists" alone would puzzle: say what is in the way.
    const QString why =
        inTheWay ? QStringLiteral("a file of that name is in the way") : error.reason();
    platform::Failure failure;
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    // The details keep the system's own description even when inTheWay replaces the reason.
    failure.text = QStringLiteral("The output folder %1 could not be made: %2.").arg(path, why);
    failure.details = error.describe();
    failure.cannot = QStringLiteral("make the output folder %1: %2").arg(path, why);
    return failure;
}

QString cannotGather(const QString& out, const QString& why) {
    return QStringLiteral("gather into %1: %2").arg(out, why);
}

}  // namespace core::messages
