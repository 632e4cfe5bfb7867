#include "platform/outputfolder/FolderFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>

#include "platform/FileOps.h"
#include "platform/PlatformError.h"
#include "platform/outputfolder/FolderEntries_p.h"

namespace platform {

namespace {

// name with the case of its ASCII letters swapped; "" when it has none.
QString swappedCase(const QString& name) {
    QString swapped = name;
    bool letter = false;
    for (QChar& c : swapped) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - (u'a' - u'A'));
            letter = true;
        } else if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
            letter = true;
        }
    }
    return letter ? swapped : QString();
}

// Whether folder folds case, told by an entry whose other spelling is no
// entry of its own; nullopt when no entry has a letter.
std::optional<bool> foldsCaseByEntries(const QString& folder, const QStringList& names) {
    const QSet<QString> listed(names.cbegin(), names.cend());
    for (const QString& name : names) {
        const QString swapped = swappedCase(name);
        if (!swapped.isEmpty() && !listed.contains(swapped)) {
            return entryExists(joined(folder, swapped));
        }
    }
    return std::nullopt;
}

// Asks the filesystem itself: makes a hidden file, looks for it under its
// other spelling, removes it.
bool foldsCaseByProbe(const QString& folder) {
    const QString name = hiddenName("probe");
    const QString path = joined(folder, name);
    QFile probe(path);
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    const bool folds = entryExists(joined(folder, swappedCase(name)));
    QFile::remove(path);
    return folds;
}

}  // namespace

FolderFacts readFolderFacts(const QString& folder, bool mayWrite) {
    FolderFacts facts;
    QString probed = folder;
    QStringList probedNames;
    if (probePath(folder)) {
        facts.names = allNames(folder);
        probedNames = facts.names;
    } else {
        // Not made yet: it will be empty, on the filesystem of the nearest
        // folder above, where a probe tells as well as in the folder itself.
        probed = QFileInfo(folder).absoluteFilePath();
        while (!probePath(probed)) {
            const QString up = QFileInfo(probed).absolutePath();
            if (up == probed) {
                break;
            }
            probed = up;
        }
        try {
            probedNames = allNames(probed);
        } catch (const PlatformError&) {
            // Nothing to learn from there.
        }
    }
    const std::optional<bool> folds = foldsCaseByEntries(probed, probedNames);
    facts.foldsCase = folds ? *folds : mayWrite && foldsCaseByProbe(probed);
    facts.maxNameBytes = maxNameBytesOf(probed);
    return facts;
}

}  // namespace platform
