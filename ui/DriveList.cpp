/*
 * Fills a combo box with the system's drives and keeps the chosen root in drive_, apart from the
 * entries, so the choice survives each rebuild. Rebuilding runs with signals blocked and sets
 * drive_ itself; a choice by the user or setDrive() goes through onIndexChanged(), which updates
 * drive_ and emits driveChanged().
 */
#include "ui/DriveList.h"

#include <QSignalBlocker>

#include "platform/PlatformError.h"

namespace ui {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::onIndexChanged);
    refresh();
}

void DriveList::refresh() {
    setDrives(platform::drives());
}

void DriveList::setDrives(const QList<platform::Drive>& drives) {
    const QSignalBlocker blocker(this);  // rebuilding the entries is no change of drive
    drives_ = drives;
    clear();
    for (const platform::Drive& d : drives_) {
        addItem(d.display(), d.root);
    }
    const int index = indexOfRoot(drive_);
    if (index >= 0) {
        setCurrentIndex(index);
    } else if (!drives_.isEmpty() && drive_.isEmpty()) {
        setCurrentIndex(0);
        // Set by hand, since the blocked signals keep onIndexChanged() from running.
        drive_ = drives_.first().root;
    } else if (!drive_.isEmpty()) {
        // The drive shown has gone; it stays shown, as the system names a
        // drive ("c:", not its root "C:/"), until another is chosen.
        addItem(platform::Drive{drive_, QString()}.display(), drive_);
        // This entry is not in drives_: with two drives listed, it is the third, at index 2.
        setCurrentIndex(count() - 1);
    }
}

void DriveList::setDrive(const QString& root) {
    if (root == drive_) {
        return;
    }
    int index = indexOfRoot(root);
    if (index < 0) {
        refresh();
        // The rebuild may have moved entries, so the earlier lookup no longer counts.
        index = indexOfRoot(root);
    }
    if (index < 0 || root.isEmpty()) {
        throw platform::PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Set drive")), {root},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "No such drive")));
    }
    setCurrentIndex(index);  // emits driveChanged through onIndexChanged
}

void DriveList::showPopup() {
    refresh();
    QComboBox::showPopup();
}

void DriveList::onIndexChanged(int index) {
    if (index < 0) {
        return;
    }
    const QString root = itemData(index).toString();
    if (root == drive_) {
        return;
    }
    // Stored before the signal, so slots calling drive() get the new root.
    drive_ = root;
    emit driveChanged(drive_);
}

int DriveList::indexOfRoot(const QString& root) const {
    if (root.isEmpty()) {
        return -1;
    }
    // Matches exactly, case included: "c:/" does not find "C:/".
    return findData(root);
}

}  // namespace ui
