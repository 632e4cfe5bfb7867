/*
 * Mounts the fault filesystem in steps, each needing the one before. The first step to fail leaves
 * its reason in why_ and mount_ empty or unmounted. Teardown goes through abort(), which kills the
 * server before mount_ and then tmp_ are destroyed.
 */
#include "tests/support/FaultFs.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace testsupport {

FaultFs::FaultFs(const QStringList& faults) {
    const QString program = QStringLiteral(SORVIND_FAULTFS);
    if (program.isEmpty()) {
        why_ = QStringLiteral("the fault filesystem was not built (libfuse3-dev missing)");
        return;
    }
#ifdef Q_OS_UNIX
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting the fault filesystem needs root");
        return;
    }
#endif
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        why_ = QStringLiteral("the fault filesystem needs /dev/fuse");
        return;
    }
    if (!tmp_.isValid() || !QDir().mkdir(source())) {
        why_ = QStringLiteral("cannot make the folder to mount");
        return;
    }
    // Others may look in, as into a folder of theirs on a share.
    QFile::setPermissions(tmp_.path(),
                          QFile::permissions(tmp_.path()) | QFile::ExeOther | QFile::ReadOther);
    // The pid file lies beside the mount, not in it, so abort() can read it while the server
    // hangs.
    mount_.emplace(
        path(), QStringList{program, source(), path(),
                            QStringLiteral("--pid-file=") + tmp_.filePath(QStringLiteral("pid"))} +
                    faults);
    if (!mount_->mounted()) {
        why_ = mount_->whyNot();
    }
}

FaultFs::~FaultFs() {
    abort();
}

void FaultFs::abort() {
#ifdef Q_OS_UNIX
    // mounted() stays true after an abort; aborted_ makes the destructor's second call do nothing.
    if (!mounted() || aborted_) {
        return;
    }
    aborted_ = true;
    QFile pidFile(tmp_.filePath(QStringLiteral("pid")));
    const pid_t pid = pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toInt() : 0;
    // kill() with 0 would signal the test's own process group.
    if (pid <= 0) {
        return;
    }
    // Killed, the server's connection ends: the kernel fails every request
    // waiting on it. The mount stays until unmounted.
    ::kill(pid, SIGKILL);
    // Signal 0 only probes; the wait ends after about 2 seconds (200 times 10 ms).
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) {
        QThread::msleep(10);
    }
    QProcess::execute(QStringLiteral("umount"), {path()});
#endif
}

}  // namespace testsupport
