/*
 * Tells whether a folder lies on removable or network storage by finding its volume and asking the
 * system about it. Windows answers by drive type. Elsewhere the filesystem type goes to a rule
 * that makes no system calls itself; on Linux the block device's /sys folder and "removable"
 * attribute go with it.
 */
#include "platform/DeviceKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {

// The folder itself, or the nearest one above it that exists.
QString existingFolder(const QString& folder) {
    // Made absolute and clean first, so that each step up drops one real component and the loop
    // ends at the root at the latest. With only /media/usb present, "/media/usb/new/2024" gives
    // "/media/usb".
    QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    while (!info.exists() && !info.isRoot()) {
        info = QFileInfo(info.absolutePath());
    }
    return info.absoluteFilePath();
}

#if defined(Q_OS_LINUX)
// A partition's "removable" is its disk's, one folder up.
bool removableAttribute(const QString& sysPath) {
    for (const QString& folder : {sysPath, QFileInfo(sysPath).absolutePath()}) {
        QFile file(folder + QStringLiteral("/removable"));
        if (file.open(QIODevice::ReadOnly)) {
            // The value is read with its newline: untrimmed, "1\n" would not equal "1".
            return file.readAll().trimmed() == "1";
        }
    }
    return false;
}
#endif

}  // namespace

bool removableOrNetwork(const QString& fileSystemType, const QString& deviceSysPath,
                        bool removable) {
    // Filesystems reached over a network, and those in user space that are.
    static const QStringList network = {
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),        QStringLiteral("cifs"),
        QStringLiteral("smb3"),       QStringLiteral("smbfs"),       QStringLiteral("9p"),
        QStringLiteral("afs"),        QStringLiteral("ceph"),        QStringLiteral("glusterfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.rclone"), QStringLiteral("davfs"),
        QStringLiteral("fuse.davfs2")};
    if (network.contains(fileSystemType)) {
        return true;
    }
    // A USB disk often calls itself fixed; its place on the bus tells.
    return removable || deviceSysPath.contains(QStringLiteral("/usb")) ||
           deviceSysPath.contains(QStringLiteral("/mmc"));
}

bool onRemovableOrNetwork(const QString& folder) {
    const QString existing = existingFolder(folder);
#if defined(Q_OS_WIN)
    // GetDriveTypeW wants the root with backslashes, "E:\", where Qt gives "E:/".
    const QString root = QDir::toNativeSeparators(QStorageInfo(existing).rootPath());
    const UINT type = GetDriveTypeW(reinterpret_cast<const wchar_t*>(root.utf16()));
    return type == DRIVE_REMOVABLE || type == DRIVE_REMOTE;
#else
    const QStorageInfo storage(existing);
    if (!storage.isValid()) {
        return false;
    }
    const QString type = QString::fromUtf8(storage.fileSystemType());
#if defined(Q_OS_LINUX)
    const QString device = QString::fromUtf8(storage.device());
    QString sysPath;
    if (device.startsWith(QStringLiteral("/dev/"))) {
        // The inner canonicalFilePath() turns a link such as one in /dev/mapper into the kernel's
        // device name, the one /sys/class/block lists. The outer one follows that entry into
        // /sys/devices, whose path shows the bus.
        sysPath = QFileInfo(QStringLiteral("/sys/class/block/") +
                            QFileInfo(QFileInfo(device).canonicalFilePath()).fileName())
                      .canonicalFilePath();
    }
    return removableOrNetwork(type, sysPath, !sysPath.isEmpty() && removableAttribute(sysPath));
#else
    return removableOrNetwork(type, QString(), false);
#endif
#endif
}

}  // namespace platform
