#include "core/MapScan.h"

#include <QSet>

#include "core/HandOffNames.h"
#include "core/ScreenshotName.h"
#include "platform/PlatformError.h"

namespace core {

MapScanResult findMaps(MainWindowView& view, const std::function<void(const QString&)>& onName) {
    MapScanResult result;
    QSet<QString> found;  // the same test as a look through result.names, without its cost
    for (int row = 1; row < view.dirRowCount(); ++row) {
        const QString path = view.dirRow(row);
        try {
            view.setBrowserPath(path);
            view.setFileListPath(path);
        } catch (const platform::PlatformError&) {
            // A folder deleted or unplugged since it was selected: the others
            // still count, and the caller names the missing ones afterwards.
            result.unreadable.append(path);
            continue;
        }
        const int count = view.fileCount();
        for (int i = 0; i < count; ++i) {
            const QString name = view.fileEntry(i);
            if (name.size() <= kNameTailLength) {  // no map name, or the empty one
                continue;
            }
            const QString candidate = name.chopped(kNameTailLength);
            if (found.contains(candidate)) {
                continue;
            }
            found.insert(candidate);
            if (const std::optional<QString> problem = mapNameProblem(candidate)) {
                result.refused.append(*problem);
                continue;
            }
            result.names.append(candidate);
            if (onName) {
                onName(candidate);
            }
        }
    }
    return result;
}

}  // namespace core
