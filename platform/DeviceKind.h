#pragma once

#include <QString>

// What kind of device a folder lies on, as far as a gathering's checks ask.
namespace platform {

// Whether folder (or, while it does not exist yet, the nearest folder above
// it) lies on a device that may give back other bytes than it took without
// saying so: a removable one (a USB stick, an SD card) or one reached over a
// network (a share). False where the system does not tell.
bool onRemovableOrNetwork(const QString& folder);

// The rule of it on Linux, apart from the system: fileSystemType as
// QStorageInfo names it ("nfs4", "cifs", "fuse.sshfs"), deviceSysPath the
// block device's folder in /sys with its links resolved
// (/sys/devices/.../usb1/.../block/sdb/sdb1), removable the device's (or its
// disk's) "removable" attribute.
bool removableOrNetwork(const QString& fileSystemType, const QString& deviceSysPath,
                        bool removable);

}  // namespace platform
