#include "tests/support/Mount.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTest>
#include <QThread>

namespace testsupport {

namespace {

bool isMountPoint(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && QStorageInfo(canonical).rootPath() == canonical;
}

// Runs command; its exit code, or -1 when it did not run or end in time. What
// it writes to standard error goes to the test's output, or to error.
int run(const QStringList& command, QString* error = nullptr) {
    QProcess process;
    process.setProcessChannelMode(error ? QProcess::SeparateChannels
                                        : QProcess::ForwardedErrorChannel);
    process.start(command.value(0), command.mid(1));
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (error) {
        *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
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
    const QString why = unmount();
    if (why.isEmpty()) {
        return;
    }
    const QByteArray text = why.toLocal8Bit();
    if (QTest::currentTestFunction() != nullptr) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    } else {
        qFatal("%s", text.constData());
    }
}

QString Mount::unmount() {
    if (done_) {
        return {};
    }
    done_ = true;
    // Ours to unmount: what the command mounted, even when it then failed.
    const auto oursLeft = [this] { return !wasMountPoint_ && isMountPoint(point_); };
    QString why;
    if (mounted_ || oursLeft()) {
        // A FUSE daemon or a file about to close may keep it busy for a while;
        // the command may also have stacked more than one mount there.
        constexpr int kAttempts = 50;
        bool gone = false;
        QString lastError;
        for (int attempt = 0; attempt < kAttempts && !gone; ++attempt) {
            if (attempt > 0) {
                QThread::msleep(100);
            }
            gone = (run({QStringLiteral("umount"), point_}, &lastError) == 0 ||
                    !isMountPoint(point_)) &&
                   !oursLeft();
        }
        if (!gone) {
            const bool detached =
                run({QStringLiteral("umount"), QStringLiteral("--lazy"), point_}) == 0;
            why = QStringLiteral("%1 stayed mounted after %2 tries (%3); %4")
                      .arg(point_)
                      .arg(kAttempts)
                      .arg(lastError.isEmpty() ? QStringLiteral("umount failed") : lastError)
                      .arg(detached ? QStringLiteral("detached lazily")
                                    : QStringLiteral("a lazy unmount failed too"));
        }
    }
    if (madeFolder_ && !QDir().rmdir(point_) && QFileInfo::exists(point_)) {
        const QString stays = QStringLiteral("the folder %1 stays").arg(point_);
        why = why.isEmpty() ? stays : why + QStringLiteral("; ") + stays;
    }
    return why;
}

}  // namespace testsupport
