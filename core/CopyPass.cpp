#include "core/CopyPass.h"

#include <QFileInfo>
#include <QHash>
#include <filesystem>
#include <utility>

#include "core/ScreenshotName.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

// The check pass and the copy pass read every listed name the same way.
QString headOf(const MainWindowView& view, const QString& name) {
    if (!hasMapName(name)) {
        throw ShortNameError{name, view.browserPath()};
    }
    return mapName(name);
}

void showFolder(MainWindowView& view, const QString& dir) {
    view.setBrowserPath(dir);
    view.setFileListPath(view.browserPath());
}

}  // namespace

void checkPass(MainWindowView& view, const QStringList& dirs, const QString& out) {
    // The same folder by identity (device and inode, or the file index), so
    // that links, bind mounts and other spellings of one folder all count.
    const std::filesystem::path outFolder = QFileInfo(out).filesystemFilePath();
    for (const QString& dir : dirs) {
        std::error_code error;
        if (std::filesystem::equivalent(QFileInfo(dir).filesystemFilePath(), outFolder, error)) {
            throw platform::PlatformError(
                QStringLiteral("Check output folder"), {out},
                QStringLiteral("It is also a selected folder: %1").arg(dir));
        }
    }
    for (const QString& dir : dirs) {
        showFolder(view, dir);
        const int count = view.fileCount();
        for (int k = 0; k < count; ++k) {
            // Only the length decides whether a map name can be read.
            const QString name = view.fileEntry(k);
            if (!hasMapName(name)) {
                throw ShortNameError{name, view.browserPath()};
            }
        }
    }
}

void copyPass(MainWindowView& view, const QStringList& dirs, const QString& out,
              const QStringList& mapNames, QList<qint32>& counters,
              const std::function<void(const CopyStep&)>& onCopy) {
    // The lowest index of each map name, so that each file's lookup takes
    // constant time however long the list is.
    QHash<QString, int> mapIndex;
    mapIndex.reserve(mapNames.size());
    for (int j = static_cast<int>(mapNames.size()) - 1; j >= 0; --j) {
        mapIndex.insert(mapNames.at(j), j);  // backwards: the lowest index stays
    }

    const QChar sep = platform::separator();
    for (const QString& dir : dirs) {
        showFolder(view, dir);
        const int count = view.fileCount();
        for (int k = 0; k < count; ++k) {
            const QString name = view.fileEntry(k);
            const auto found = mapIndex.constFind(headOf(view, name));
            if (found == mapIndex.cend()) {
                continue;
            }
            const int j = found.value();
            CopyStep step;
            // The source is built from the selected folder's own text, not
            // from the folder the browser shows.
            step.source = dir + sep + name;
            const QString temporary =
                temporaryName(mapNames.at(j), counters.at(j), extension(name));
            step.temporary = out + temporary;
            step.final = out + finalName(temporary);
            onCopy(step);
            ++counters[j];
        }
    }
}

}  // namespace core
