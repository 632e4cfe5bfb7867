#pragma once

#include <QStandardPaths>
#include <QString>
#include <optional>

#include "tests/support/Files.h"
#include "tests/support/Mount.h"

namespace testsupport {

// A btrfs filesystem of 256 MiB on a loop image (the file image), mounted at
// point for one scope: a filesystem where a copy clones its source. Needs
// Linux, root and mkfs.btrfs; where one is missing, skipped() says which, and
// the test skips; else mounted() tells whether the mount worked.
//
//     const testsupport::BtrfsImage disk(path("A"), path("clones.img"));
//     if (disk.skipped()) QSKIP(qPrintable(*disk.skipped()));
//     QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
class BtrfsImage {
public:
    BtrfsImage(const QString& point, const QString& image) {
#ifndef Q_OS_LINUX
        Q_UNUSED(point);
        Q_UNUSED(image);
        skipped_ = QStringLiteral("clones are made here on a btrfs loop image, which needs Linux");
#else
        if (!runsAsRoot()) {
            skipped_ = QStringLiteral("mounting a loop image needs root");
        } else if (QStandardPaths::findExecutable(QStringLiteral("mkfs.btrfs")).isEmpty()) {
            skipped_ = QStringLiteral("needs mkfs.btrfs (scripts/setup.sh --test installs it)");
        } else {
            mount_.emplace(point, QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                              QStringLiteral("truncate -s 256M \"$0\" && "
                                                             "mkfs.btrfs -q \"$0\" >/dev/null && "
                                                             "mount -o loop \"$0\" \"$1\""),
                                              image, point});
        }
#endif
    }
    BtrfsImage(const BtrfsImage&) = delete;
    BtrfsImage& operator=(const BtrfsImage&) = delete;

    const std::optional<QString>& skipped() const {
        return skipped_;
    }
    bool mounted() const {
        return mount_ && mount_->mounted();
    }
    QString whyNot() const {
        return skipped_ ? *skipped_ : mount_ ? mount_->whyNot() : QString();
    }

private:
    std::optional<QString> skipped_;
    std::optional<Mount> mount_;
};

}  // namespace testsupport
