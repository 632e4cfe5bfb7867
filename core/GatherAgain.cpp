/*
 * Turns the newest entry of an output folder's history into a request that can be run again, and
 * words the question or the refusal shown for it. gatheringAgain sorts the recorded folders into
 * those to gather from and those to report, looking at the disk as it is at that moment. The other
 * two functions only format its result, so a folder that goes afterwards is not noticed here.
 */
#include "core/GatherAgain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Texts.h"
#include "platform/FileOps.h"
#include "platform/ShownText.h"
#include "platform/outputfolder/OutputFolder.h"

namespace core {

using platform::Failure;

std::optional<GatheringAgain> gatheringAgain(const QString& out) {
    const QList<Journal> history = readHistory(out);
    // The newest gathering, undone or not: its request is what was asked.
    if (history.isEmpty() || history.first().request.folders.isEmpty()) {
        // An older gathering is not tried in its place.
        return std::nullopt;
    }
    GatheringAgain again;
    again.folder = history.first().folder;
    again.request = history.first().request;
    for (const RecordedFolder& folder : again.request.folders) {
        const QString shown = platform::shownText(QDir::toNativeSeparators(folder.path));
        // A path that now holds a plain file counts as gone too.
        if (!QFileInfo(folder.path).isDir()) {
            again.missing.append(Texts::tr("the folder %1 is gone").arg(shown));
        } else if (!platform::stampOf(platform::pathBytes(folder.path))
                        .value_or(platform::FileStamp{})
                        .sameFile(folder.id)) {
            // The record tells a folder by device and inode, so one deleted and made anew under
            // the same name can end up here.
            again.missing.append(Texts::tr("the folder %1 is another folder now").arg(shown));
        } else {
            again.folders.append(folder.path);
        }
    }
    return again;
}

QString againQuestion(const GatheringAgain& again) {
    QStringList names;
    for (const RecordedFolder& folder : again.request.folders) {
        // Tested before appending: three folders show three names and no dots, five show three
        // names and then the dots.
        if (names.size() == 3) {
            names.append(QStringLiteral("..."));
            break;
        }
        // The root folder has no file name, so its whole path is shown instead.
        const QString name = QFileInfo(folder.path).fileName();
        names.append(
            platform::shownText(name.isEmpty() ? QDir::toNativeSeparators(folder.path) : name));
    }
    // Both texts go in by one arg call, so a "%2" within a folder's name is not taken for a
    // placeholder.
    return Texts::tr("Gather again into %1 from the same %n folders (%2)?", nullptr,
                     static_cast<int>(again.request.folders.size()))
        .arg(platform::shownText(QDir::toNativeSeparators(again.folder)),
             names.join(QStringLiteral(", ")));
}

Failure againRefusal(const GatheringAgain& again, bool canGoOn) {
    const QString out = platform::shownText(QDir::toNativeSeparators(again.folder));
    Failure failure;
    if (again.folders.isEmpty()) {
        failure.text = Texts::tr(
                           "The last gathering into %1 cannot be run again: none of its folders is "
                           "there as it was.")
                           .arg(out);
        failure.cannot =
            Texts::tr("cannot gather again into %1: none of its folders is there as it was")
                .arg(out);
    } else {
        failure.text = Texts::tr(
                           "The last gathering into %1 cannot be run again as it was: "
                           "some of its folders are not there as they were:")
                           .arg(out);
        // Needs at least one missing folder; call this only when there is something to refuse.
        failure.cannot =
            Texts::tr("cannot gather again into %1: %2").arg(out, again.missing.first());
    }
    failure.text += QStringLiteral("\r\n") + again.missing.join(QStringLiteral("\r\n"));
    // The first missing folder is already named in cannot when some folders remain, so three
    // missing leave two notes.
    failure.notes = again.folders.isEmpty() ? again.missing : again.missing.mid(1);
    if (canGoOn && !again.folders.isEmpty()) {
        failure.notes.append(Texts::tr("Give --continue to gather from the other folders alone."));
    }
    failure.style = platform::MessageStyle::Exclamation;
    return failure;
}

}  // namespace core
