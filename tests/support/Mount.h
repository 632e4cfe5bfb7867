#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// A filesystem mounted for one test, gone again at the end of the scope, also
// when a failed check leaves the test early: unmounted (tried again while it
// is busy, detached lazily as the last resort, so that no mount outlives the
// test) and its folder removed if the guard made it. A mount that would not
// go cleanly fails the test that made it, naming the mount point.
//
//     const testsupport::Mount disk(out, {"mount", "-t", "tmpfs", "tmpfs", out});
//     QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
class Mount {
public:
    // Runs command (the program, then its arguments), which mounts a
    // filesystem at point, a folder that is no mount point yet; makes the
    // folder first when missing.
    Mount(const QString& point, const QStringList& command);
    // unmount(), and a failure of the running test (outside a test function,
    // the end of the program) when it did not go cleanly.
    ~Mount();
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    // Whether command succeeded and point is a mount point now.
    bool mounted() const { return mounted_; }
    // Why not, when not.
    const QString& whyNot() const { return why_; }
    const QString& path() const { return point_; }

    // Unmounts whatever the command mounted at point, even after it failed,
    // and removes the folder the guard made. Empty when all of it went
    // cleanly; else what stayed or had to be detached lazily. Once done, a
    // second call does nothing.
    QString unmount();

private:
    QString point_;
    QString why_;
    bool madeFolder_ = false;
    bool mounted_ = false;
    bool wasMountPoint_ = false;
    bool done_ = false;
};

}  // namespace testsupport
