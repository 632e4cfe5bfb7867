#include "core/Selection.h"

#include "core/Texts.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"

namespace core {

namespace {
QString shotsLabel(qint32 count) {
    return Texts::tr("# of screenshots: %1").arg(count);
}
}  // namespace

void Selection::select(MainWindowView& view) {
    const QString path = view.pathText();
    if (path.isEmpty()) {
        return;
    }
    view.appendDirRow(path);
    DirList.append(path);
    // Whatever the file list shows now is counted, even if the path box was
    // typed to a folder the browser could not open.
    ShotCount += view.fileCount();
    view.setShotsLabel(shotsLabel(ShotCount));
    view.setMapsEnabled(true);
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
