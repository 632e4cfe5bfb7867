#include "core/Selection.h"

#include <QDir>
#include <QFileInfo>

#include "core/Texts.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/PlatformError.h"

namespace core {

namespace {
QString shotsLabel(qint32 count) {
    return Texts::tr("# of screenshots: %1").arg(count);
}
}  // namespace

QStringList Selection::keysOf(const QString& path) {
    QStringList keys{QDir::cleanPath(QFileInfo(path).absoluteFilePath())};
    if (const std::optional<platform::FileStamp> id =
            platform::stampOf(platform::pathBytes(path))) {
        keys.append(QStringLiteral("%1:%2").arg(id->device).arg(id->inode));  // never a path
    }
    return keys;
}

void Selection::forget(const QString& entry) {
    for (auto it = keys_.begin(); it != keys_.end();) {
        it = it.value() == entry ? keys_.erase(it) : std::next(it);
    }
    --keyed_;
}

std::optional<QString> Selection::alreadySelected(const QString& path) const {
    if (keyed_ != DirList.size()) {
        keys_.clear();
        for (const QString& dir : DirList) {
            for (const QString& key : keysOf(dir)) {
                keys_.insert(key, dir);
            }
        }
        keyed_ = DirList.size();
    }
    const QStringList keys = keysOf(path);
    for (const QString& key : keys) {
        for (auto it = keys_.constFind(key); it != keys_.cend() && it.key() == key; ++it) {
            // The same path is the same folder; an entry keeps the device and
            // inode of the folder it was when selected, and has to be that
            // folder still.
            if (key == keys.first() || keysOf(it.value()).contains(key)) {
                return it.value();
            }
        }
    }
    return std::nullopt;
}

void Selection::select(MainWindowView& view, platform::Dialogs& dialogs) {
    const QString path = view.pathText();
    if (!add(path, view, dialogs)) {
        return;
    }
    view.appendDirRow(path);
    view.setShotsLabel(shotsLabel(ShotCount));
    view.setMapsEnabled(true);
}

bool Selection::add(const QString& path, FolderView& folders, platform::Dialogs& dialogs) {
    if (path.isEmpty()) {
        return false;
    }
    if (const std::optional<QString> entry = alreadySelected(path)) {
        dialogs.error(
            *entry == path
                ? Texts::tr("The folder %1 is already selected.").arg(path)
                : Texts::tr("The folder %1 is already selected, as %2.").arg(path, *entry),
            platform::MessageStyle::Information);
        return false;
    }
    for (const QString& key : keysOf(path)) {
        keys_.insert(key, path);
    }
    ++keyed_;
    DirList.append(path);
    // Whatever the file list shows now is counted, even if the path box was
    // typed to a folder the browser could not open.
    ShotCount += folders.fileCount();
    return true;
}

void Selection::remove(MainWindowView& view, platform::Desktop& desktop) {
    const int row = view.selectedDirRow();
    if (row < 0 || row >= view.dirRowCount()) {
        desktop.beep();
        return;
    }
    if (row == 0) {
        return;  // the header stays
    }
    const QString removed = view.dirRow(row);
    view.removeDirRow(row);

    // The first equal entry goes, which need not be the one at this row when
    // the same folder was selected twice.
    const qsizetype index = DirList.indexOf(removed);
    if (index >= 0) {
        DirList.removeAt(index);
        forget(removed);
        // Count the removed folder again under the filter in force now. A
        // folder that can no longer be opened has nothing to count: the row
        // and the entry are gone, and the total stays as it was.
        try {
            view.setBrowserPath(removed);
            view.setFileListPath(view.browserPath());
            ShotCount -= view.fileCount();
            view.setShotsLabel(shotsLabel(ShotCount));
        } catch (const platform::PlatformError&) {
        }
    }
    if (DirCount() == 0) {
        view.setMapsEnabled(false);
    }
}

void Selection::reset(MainWindowView& view) {
    for (int row = DirCount(); row > 0; --row) {
        view.removeDirRow(row);
    }
    DirList.clear();
    keys_.clear();
    keyed_ = 0;
    view.setProgressValue(0);
    view.setShotsLabel(Texts::tr("# of screenshots:"));
    ShotCount = 0;
    view.setOutPathText(QString());
}

void Selection::setOutputPath(MainWindowView& view, platform::Dialogs& dialogs) {
    OutputPath = dialogs.inputBox(
        Texts::tr("Enter the directory where the renamed screenshots will be placed"),
        Texts::tr("Enter output directory"),
        view.pathText() + platform::separator() + QStringLiteral("screenshots"));
    view.setOutPathText(OutputPath);
}

}  // namespace core
