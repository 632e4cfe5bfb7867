#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>

#include "tests/support/Mount.h"

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

// A small ext4 image on a loop device (made whole at once, so that ext4 does
// not go on writing its tables through the throttle) whose writes the block
// cgroup holds to bytesPerSecond, like a slow USB stick: the throttle is set on the root
// group, which the system's own write-back threads belong to. Needs root,
// mkfs.ext4 and the v1 block cgroup; mounted() is false and whyNot() says
// what is missing otherwise.
class SlowDisk {
public:
    SlowDisk(const QString& folder, qint64 bytesPerSecond) {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("a throttled loop disk needs root");
            return;
        }
        if (!QFile::exists(kThrottle) ||
            QStandardPaths::findExecutable(QStringLiteral("mkfs.ext4")).isEmpty()) {
            why_ = QStringLiteral("needs mkfs.ext4 and the v1 block cgroup (%1)").arg(kThrottle);
            return;
        }
        const QString image = folder + QStringLiteral("/disk.img");
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(128) << 20)) {
            why_ = QStringLiteral("cannot make the image file");
            return;
        }
        file.close();
        if (QProcess::execute(
                QStringLiteral("mkfs.ext4"),
                {"-q", "-F", "-E", "lazy_itable_init=0,lazy_journal_init=0", image}) != 0) {
            why_ = QStringLiteral("mkfs.ext4 failed");
            return;
        }
        // Direct I/O to the image, so that the throttle holds the disk's
        // writes rather than the page cache of the image's file taking them.
        mount_.emplace(folder + QStringLiteral("/disk"),
                       QStringList{"sh", "-c",
                                   "mount -o loop \"$0\" \"$1\" && "
                                   "losetup --direct-io=on \"$(findmnt -no SOURCE \"$1\")\"",
                                   image, folder + QStringLiteral("/disk")});
        if (!mount_->mounted()) {
            why_ = mount_->whyNot();
            return;
        }
        struct stat info;
        if (::stat(QFile::encodeName(mount_->path()).constData(), &info) != 0) {
            why_ = QStringLiteral("cannot tell the loop device");
            return;
        }
        device_ = QStringLiteral("%1:%2").arg(major(info.st_dev)).arg(minor(info.st_dev));
        if (!setThrottle(bytesPerSecond)) {
            why_ = QStringLiteral("the block cgroup refused the throttle");
            device_.clear();
        }
    }
    ~SlowDisk() {
        if (!device_.isEmpty()) {
            setThrottle(0);  // before the unmount, so that the next loop device is not held
        }
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    bool mounted() const { return !device_.isEmpty(); }
    const QString& whyNot() const { return why_; }
    QString path() const { return mount_->path(); }

private:
    static constexpr auto kThrottle = "/sys/fs/cgroup/blkio/blkio.throttle.write_bps_device";

    bool setThrottle(qint64 bytesPerSecond) const {
        QFile throttle(QString::fromLatin1(kThrottle));
        return throttle.open(QIODevice::WriteOnly) &&
               throttle.write(
                   QStringLiteral("%1 %2\n").arg(device_).arg(bytesPerSecond).toLatin1()) > 0;
    }

    std::optional<testsupport::Mount> mount_;
    QString device_;
    QString why_;
};

}  // namespace testsupport
#endif
