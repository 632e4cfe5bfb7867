/*
 * Lists the mounted volumes that can hold user files and works out which one a path lies on.
 * Outside Windows the volume list is the base for the rest: driveOf() passes the roots from
 * drives() to longestRootOf(), and currentFolderOfDrive() asks driveOf() about the working folder.
 * On Windows the first characters of a path name its drive, without reading the volumes. No list
 * is kept between calls, so a volume mounted or removed meanwhile is noticed.
 */
#include "platform/Drives.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace platform {

namespace {

#ifndef Q_OS_WIN
// Filesystems that hold no user files: kernel interfaces, memory-backed
// scratch space, container layers and read-only package images.
bool isPseudo(const QByteArray& type) {
    // Types are compared whole: fuse.portal is left out, while fuse.sshfs is not in the set and
    // stays a drive.
    static const QSet<QByteArray> pseudo{"autofs",      "binfmt_misc",
                                         "bpf",         "cgroup",
                                         "cgroup2",     "configfs",
                                         "debugfs",     "devpts",
                                         "devtmpfs",    "efivarfs",
                                         "fusectl",     "hugetlbfs",
                                         "mqueue",      "nsfs",
                                         "overlay",     "proc",
                                         "pstore",      "ramfs",
                                         "rpc_pipefs",  "securityfs",
                                         "selinuxfs",   "squashfs",
                                         "sysfs",       "tmpfs",
                                         "tracefs",     "fuse.gvfsd-fuse",
                                         "fuse.portal", "fuse.lxcfs"};
    return pseudo.contains(type);
}
#endif

}  // namespace

QString Drive::display() const {
#ifdef Q_OS_WIN
    const QString name = root.left(2).toLower();
#else
    const QString name = root;
#endif
    return label.isEmpty() ? name : name + QStringLiteral(" [") + label + u']';
}

QList<Drive> drives() {
    QList<Drive> result;
#ifdef Q_OS_WIN
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Not-ready drives (no disc) stay listed; choosing one reports it.
        if (volume.isValid() && volume.rootPath().size() == 3) {
            result.append({volume.rootPath(), volume.name()});
        }
    }
#else
    // One mount point can be reported twice when a volume is mounted over another; the first that
    // passes the checks is kept.
    QSet<QString> seen;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Bind mounts of single files (as containers make) are no drives.
        if (root == u'/' || !volume.isValid() || !volume.isReady() ||
            isPseudo(volume.fileSystemType()) || !QFileInfo(root).isDir() || seen.contains(root)) {
            continue;
        }
        seen.insert(root);
        result.append({root, volume.name()});
    }
    std::sort(result.begin(), result.end(),
              [](const Drive& a, const Drive& b) { return a.root < b.root; });
    // The root volume is always there, first, whatever filesystem it is.
    result.prepend({QStringLiteral("/"), QStorageInfo::root().name()});
#endif
    return result;
}

QString longestRootOf(const QString& path, const QStringList& roots) {
    QString best;
    for (const QString& root : roots) {
        if (root.isEmpty() || root.size() <= best.size() || !path.startsWith(root)) {
            continue;
        }
        // For path /media/usb2/a, the root / passes because it ends with a slash, but /media/usb
        // fails: the character at index 10 is "2", so / stays the best. Equal sizes are tested
        // first because no character follows the root then.
        const bool wholeComponent =
            path.size() == root.size() || root.endsWith(u'/') || path.at(root.size()) == u'/';
        if (wholeComponent) {
            best = root;
        }
    }
    return best;
}

QString driveOf(const QString& path) {
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(path.left(3));
#else
    // An empty path would otherwise resolve to the working folder and give that folder's drive.
    if (path.isEmpty()) {
        return QString();
    }
    QStringList roots;
    for (const Drive& drive : drives()) {
        roots.append(drive.root);
    }
    return longestRootOf(QDir::cleanPath(QDir::current().absoluteFilePath(path)), roots);
#endif
}

QString defaultDrive() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QStringLiteral("/");
#endif
}

QString currentFolderOfDrive(const QString& driveRoot) {
    const QString current = QDir::currentPath();
#ifdef Q_OS_WIN
    const bool onDrive = current.left(2).compare(driveRoot.left(2), Qt::CaseInsensitive) == 0;
#else
    // Cleaning makes /media/usb/ equal /media/usb. With a volume mounted there, a working folder
    // inside it is not on /, so asking for / gives / itself.
    const bool onDrive = driveOf(current) == QDir::cleanPath(driveRoot);
#endif
    return onDrive ? current : driveRoot;
}

}  // namespace platform
