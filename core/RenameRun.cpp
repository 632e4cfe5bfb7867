#include "core/RenameRun.h"

#include <QFileInfo>
#include <cmath>
#include <exception>

#include "core/CopyPass.h"
#include "core/ScreenshotName.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

using platform::MessageStyle;

const QString kErrorTitle = QStringLiteral("Error!");
const QString kCaption = QStringLiteral("Sorvind");

QString runErrorText() {
    return QStringList{
        QStringLiteral("An error has occurred while renaming files."),
        QStringLiteral("Please check that you have selected the correct maps and directories,"),
        QStringLiteral("that the output directory is not the same as an input directory, "
                       "and that the "),
        QStringLiteral("files are not being used by any other programs."),
    }
        .join(QStringLiteral("\r\n"));
}

}  // namespace

RenameRun::Outcome RenameRun::run(Selection& selection, MainWindowView& view,
                                  platform::Dialogs& dialogs, platform::Desktop& desktop,
                                  const QString& handOffPath) {
    // The map list is read afresh on every run. A list that cannot be read, or
    // holds no names, leaves nothing to rename.
    try {
        MapNames = readMapList(handOffPath);
    } catch (const HandOffError& e) {
        dialogs.messageBox(e.message(), MessageStyle::Exclamation, kErrorTitle);
        return Outcome::NotStarted;
    }
    MapCounters = QList<qint32>(MapNames.size(), 0);
    if (MapNames.isEmpty()) {
        dialogs.messageBox(QStringLiteral("No map names are chosen.\r\n"
                                          "Use Set mapnames to choose the maps to rename."),
                           MessageStyle::Exclamation, kErrorTitle);
        return Outcome::NotStarted;
    }

    if (selection.ShotCount == 0) {
        dialogs.messageBox(QStringLiteral("No files selected!"), MessageStyle::Information,
                           kErrorTitle);
        return Outcome::NoFiles;
    }
    if (selection.OutputPath.isEmpty()) {
        dialogs.messageBox(QStringLiteral("Invalid output path!"), MessageStyle::Information,
                           kErrorTitle);
        return Outcome::EmptyOutputPath;
    }

    if (!platform::probePath(selection.OutputPath)) {
        try {
            platform::makeDirectory(selection.OutputPath);
        } catch (const platform::PlatformError& e) {
            // "File exists" alone would puzzle: say what is in the way.
            const QString why = QFileInfo::exists(selection.OutputPath)
                                    ? QStringLiteral("a file of that name is in the way")
                                    : e.reason();
            dialogs.messageBox(QStringLiteral("The output folder %1 could not be made: %2.")
                                   .arg(selection.OutputPath, why),
                               MessageStyle::Exclamation, kErrorTitle, e.describe());
            return Outcome::NotStarted;
        }
    }
    if (!platform::endsWithSeparator(selection.OutputPath)) {
        selection.OutputPath += platform::separator();
    }
    const QString& out = selection.OutputPath;
    const qint32 shotCount = selection.ShotCount;
    view.setProgressMax(static_cast<float>(shotCount));

    // From here on every failure ends the run with one message, and whatever
    // was done stays as it is.
    try {
        // Check pass: every listed name must hold a map name before anything
        // is copied.
        checkPass(view, selection.DirList, out);

        // Copy pass: each matching file is copied under its temporary name,
        // numbered on from the map's counter.
        copyPass(view, selection.DirList, out, MapNames, MapCounters, [&](const CopyStep& step) {
            // Each copy goes straight to its temporary name. Copying under the
            // game's name first would clash with an earlier copy whose number
            // needs no fill (a map's 1000th shot and on) and stop the run.
            platform::copyFile(step.source, step.temporary);

            view.setProgressValue(view.progressValue() + 1);
            // nearbyint under the default rounding mode: a half goes to the
            // even neighbour.
            const int percentage =
                static_cast<int>(std::nearbyint(double(view.progressValue()) / shotCount * 100.0));
            view.setCaption(QStringLiteral("Sorvind - Working: ") +
                            (percentage >= 0 ? QStringLiteral(" ") : QString()) +
                            QString::number(percentage) + u'%');
        });

        // Finishing pass: the x fill of every number field becomes zeros.
        view.setBrowserPath(out);
        view.setFileListPath(out);
        const int count = view.fileCount();
        for (int k = 0; k < count; ++k) {
            const QString entry = view.fileEntry(k);
            const QString renamed = finalName(entry);
            if (renamed != entry) {
                platform::renameFile(out + entry, out + renamed);
            }
            view.keepResponsive();
        }
        view.refreshFileList();
        // The copies are not flushed one by one; the report waits until they
        // are all on disk.
        platform::flushFolder(out);

        const float value = view.progressValue();
        const QString tail = QStringLiteral(" files renamed successfully and copied to: ") + out;
        const QString report = value >= static_cast<float>(shotCount)
                                   ? QString::number(shotCount) + tail
                                   : QString::number(static_cast<qint64>(std::nearbyint(value))) +
                                         u'/' + QString::number(shotCount) + tail;
        dialogs.messageBox(report, MessageStyle::Information,
                           QStringLiteral("Operation completed!"));

        view.setProgressValue(static_cast<float>(shotCount));
        desktop.openFolder(out);
        view.setProgressValue(0);
        view.setCaption(kCaption);
        return Outcome::Completed;
    } catch (const platform::PlatformError& e) {
        dialogs.messageBox(runErrorText(), MessageStyle::Exclamation, kErrorTitle, e.describe());
    } catch (const ShortNameError& e) {
        dialogs.messageBox(runErrorText(), MessageStyle::Exclamation, kErrorTitle,
                           QStringLiteral("The file \"%1\" in the folder %2 is too short to hold "
                                          "a map name and number.")
                               .arg(e.name, e.folder));
    } catch (const std::exception& e) {
        dialogs.messageBox(runErrorText(), MessageStyle::Exclamation, kErrorTitle,
                           QString::fromLocal8Bit(e.what()));
    }
    return Outcome::Failed;
}

}  // namespace core
