#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Drives as the main window's drive list shows them. On Linux and macOS a
// "drive" is a mounted volume of real storage and its root is the mount
// point; on Windows it is a logical drive such as "C:/".
namespace platform {

struct Drive {
    QString root;   // "/", "/media/usb", "C:/"
    QString label;  // volume label, may be empty
    // The text the drive list shows: "/ [label]", "c: [label]".
    QString display() const;
};

// Mounted volumes of real storage, the root volume first.
QList<Drive> drives();

// The drive a path lies on: the root of the mounted volume that is the longest
// prefix of path ("first three characters" on Windows). "" when none.
QString driveOf(const QString& path);

// Of roots, the one that is the longest prefix of path, compared on whole path
// components ("/media/usb2" is not on "/media/usb"). "" when none is.
QString longestRootOf(const QString& path, const QStringList& roots);

// The default drive: the root volume ("/"; "C:/" on Windows).
QString defaultDrive();

// The current folder of a drive: the process's working folder when it lies on
// that drive, else the drive's root.
QString currentFolderOfDrive(const QString& driveRoot);

}  // namespace platform
