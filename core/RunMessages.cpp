#include "core/RunMessages.h"

#include <QStringList>

namespace core::messages {

QStringList cappedLines(const QStringList& lines) {
    if (lines.size() <= kDetailsLimit) {
        return lines;
    }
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

QString folderNotMade(const QString& path, const platform::PlatformError& error, bool inTheWay) {
    // "File exists" alone would puzzle: say what is in the way.
    return QStringLiteral("The output folder %1 could not be made: %2.")
        .arg(path, inTheWay ? QStringLiteral("a file of that name is in the way") : error.reason());
}

}  // namespace core::messages
