#include "tests/support/Mount.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QThread>

namespace testsupport {

namespace {

bool isMountPoint(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && QStorageInfo(canonical).rootPath() == canonical;
}

// Runs command; its exit code, or -1 when it did not run or end in time.
int run(const QStringList& command) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command.value(0), command.mid(1));
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

Mount::Mount(const QString& point, const QStringList& command) : point_(point) {
    if (!QFileInfo(point_).isDir()) {
        madeFolder_ = QDir().mkpath(point_);
    }
    wasMountPoint_ = isMountPoint(point_);
    const int exitCode = run(command);
    mounted_ = exitCode == 0 && isMountPoint(point_);
    if (!mounted_) {
        why_ = QStringLiteral("%1 did not mount %2 (exit code %3)")
                   .arg(command.join(u' '), point_)
                   .arg(exitCode);
    }
}

Mount::~Mount() {
    // Whatever the command left mounted there goes, even after a failure.
    if (mounted_ || (!wasMountPoint_ && isMountPoint(point_))) {
        bool gone = false;
        for (int attempt = 0; attempt < 10 && !gone; ++attempt) {
            if (attempt > 0) {
                QThread::msleep(100);  // a FUSE daemon or a closing file may hold it
            }
            gone = run({QStringLiteral("umount"), point_}) == 0;
        }
        if (!gone) {
            run({QStringLiteral("umount"), QStringLiteral("--lazy"), point_});
        }
    }
    if (madeFolder_) {
        QDir().rmdir(point_);
    }
}

}  // namespace testsupport
