#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "tests/support/Mount.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace testsupport {

// A small FAT filesystem mounted through FUSE in a temporary folder: a
// filesystem that folds letter case and has neither unnamed files nor hard
// links, as on a USB stick. Needs root, /dev/fuse, mkfs.vfat and fusefat; when
// one is missing, mounted() is false and whyNot() says what.
class FatImage {
public:
    FatImage() {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a FAT image needs root");
            return;
        }
#endif
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"));
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (mkfs.isEmpty() || fusefat.isEmpty() || !QFile::exists(QStringLiteral("/dev/fuse"))) {
            why_ = QStringLiteral("needs mkfs.vfat, fusefat and /dev/fuse");
            return;
        }
        image_ = tmp_.filePath(QStringLiteral("fat.img"));
        mountPoint_ = tmp_.filePath(QStringLiteral("stick"));
        QFile file(image_);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 << 20)) {
            why_ = QStringLiteral("cannot make the image file");
            return;
        }
        file.close();
        if (QProcess::execute(mkfs, {image_}) != 0) {
            why_ = QStringLiteral("mkfs.vfat failed");
            return;
        }
        mount_.emplace(mountPoint_, QStringList{fusefat, QStringLiteral("-o"),
                                                QStringLiteral("rw+"), image_, mountPoint_});
        if (!mount_->mounted()) {
            why_ = QStringLiteral("fusefat could not mount the image");
        }
    }
    FatImage(const FatImage&) = delete;
    FatImage& operator=(const FatImage&) = delete;

    bool mounted() const {
        return mount_ && mount_->mounted();
    }
    const QString& whyNot() const {
        return why_;
    }
    // The root of the mounted filesystem.
    const QString& path() const {
        return mountPoint_;
    }

private:
    QTemporaryDir tmp_;
    QString image_;
    QString mountPoint_;
    QString why_;
    std::optional<Mount> mount_;  // declared last: unmounted before the folder goes
};

}  // namespace testsupport
