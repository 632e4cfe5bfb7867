#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "tests/support/Mount.h"

namespace testsupport {

// A folder of files seen through the fault filesystem (faultfs/faultfs.c):
// what is made in source() is seen at path(), read there with the faults
// asked for, e.g.
//
//     testsupport::FaultFs share({"--short-reads=65536"});
//     if (!share.mounted()) QSKIP(qPrintable(share.whyNot()));
//     makeFile(share.source() + "/harbor0000.jpg", ...);
//     ... read share.path() + "/harbor0000.jpg" ...
//
// Needs root (or user_allow_other), /dev/fuse and a build with libfuse3; when
// one is missing, mounted() is false and whyNot() says what. The mount goes at
// the end of the scope, a read that blocks let go first (abort()).
class FaultFs {
public:
    explicit FaultFs(const QStringList& faults);
    ~FaultFs();
    FaultFs(const FaultFs&) = delete;
    FaultFs& operator=(const FaultFs&) = delete;

    bool mounted() const { return mount_ && mount_->mounted(); }
    const QString& whyNot() const { return why_; }
    // Where the files are made and read without faults.
    QString source() const { return tmp_.filePath(QStringLiteral("source")); }
    // Where they are read with the faults.
    QString path() const { return tmp_.filePath(QStringLiteral("faulty")); }

    // Ends the filesystem's server and unmounts it: every read waiting on
    // it, blocked ones included, fails at once (ENOTCONN).
    void abort();

private:
    QTemporaryDir tmp_;
    QString why_;
    bool aborted_ = false;
    std::optional<Mount> mount_;  // declared last: unmounted before the folder goes
};

}  // namespace testsupport
