#pragma once

#include <QComboBox>
#include <QList>

#include "platform/Drives.h"

namespace ui {

// The drive list: one entry per drive, shown as Drive::display(). Its value is
// the chosen drive's root. A change, by the user or by setDrive(), emits
// driveChanged() before it returns, and only when the drive really changes.
class DriveList : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString drive READ drive WRITE setDrive NOTIFY driveChanged)
public:
    // Lists the system's drives and shows the first one.
    explicit DriveList(QWidget* parent = nullptr);

    QString drive() const { return drive_; }

    // Shows the drive with this root. Re-reads the system's drives once when
    // the root is not listed; throws platform::PlatformError when it still is
    // not (nothing changes then).
    void setDrive(const QString& root);

    // Replaces the entries, keeping the drive shown when it is still listed.
    // refresh() takes them from platform::drives(); tests give their own.
    void setDrives(const QList<platform::Drive>& drives);
    void refresh();

    const QList<platform::Drive>& drives() const { return drives_; }

signals:
    void driveChanged(const QString& root);

protected:
    // The list is read again each time it opens, so that drives plugged in
    // since the start are offered.
    void showPopup() override;

private:
    void onIndexChanged(int index);
    int indexOfRoot(const QString& root) const;

    QList<platform::Drive> drives_;
    QString drive_;
};

}  // namespace ui
