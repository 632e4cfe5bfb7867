/*
 * Reads a whole tree into a sorted map from relative path to content and time, then compares two
 * such maps. The comparison touches only memory, so a snapshot keeps its state whatever happens on
 * disk later.
 */
#include "tests/support/TreeSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TreeSnapshot::TreeSnapshot(const QString& root) : root_(root) {
    const QDir base(root);
    // Without FollowSymlinks a link to a folder is listed but not entered. The root itself is no
    // entry.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        Entry entry;
        entry.folder = info.isDir();
        entry.modified = info.lastModified();
        QString relative = base.relativeFilePath(info.filePath());
        // The slash also sets a folder apart from a file of the same name: replacing file A with a
        // folder gives "removed A" and "added A/".
        if (entry.folder) {
            relative += u'/';
        } else {
            QFile file(info.filePath());
            entry.bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
        entries_.insert(relative, entry);
    }
}

QString TreeSnapshot::changesTo(const TreeSnapshot& later) const {
    QStringList lines;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        const auto now = later.entries_.constFind(it.key());
        if (now == later.entries_.cend()) {
            // Bytes are compared before times, so a rewritten file gives one line, not two.
            lines.append(QStringLiteral("removed ") + it.key());
        } else if (now->bytes != it->bytes) {
            lines.append(QStringLiteral("bytes changed: ") + it.key());
        } else if (now->modified != it->modified) {
            lines.append(QStringLiteral("modified: ") + it.key());
        }
    }
    for (auto it = later.entries_.cbegin(); it != later.entries_.cend(); ++it) {
        if (!entries_.contains(it.key())) {
            lines.append(QStringLiteral("added ") + it.key());
        }
    }
    return lines.join(u'\n');
}

}  // namespace testsupport
