/*
 * Reads names purely by position and builds a copy's two names: temporaryName pads the counter
 * with "x", and finalName later turns that padding into zeros.
 */
#include "core/ScreenshotName.h"

#include <algorithm>

namespace core {

namespace {
constexpr int kExtensionLength = 4;
}  // namespace

QString mapName(const QString& name) {
    return hasMapName(name) ? name.left(name.size() - kNameTailLength) : QString();
}

QString extension(const QString& name) {
    return name.right(kExtensionLength);
}

QString temporaryName(const QString& map, qint64 counter, const QString& ext) {
    QLatin1String fill;
    if (counter < 10) {
        fill = QLatin1String("xxx");
    } else if (counter < 100) {
        fill = QLatin1String("xx");
    } else if (counter < 1000) {
        fill = QLatin1String("x");
    }
    return map + fill + QString::number(counter) + ext;
}

QString finalName(const QString& name) {
    // The number field: the up to four characters in front of the last four.
    const qsizetype end = std::max<qsizetype>(0, name.size() - kExtensionLength);
    const qsizetype begin = std::max<qsizetype>(0, name.size() - kNameTailLength);
    QString result = name;
    // For "axexx12.jpg" (map "axe", counter 12) begin is 3 and end is 7, giving "axe0012.jpg"; the
    // map's own "x" lies before begin and stays. Shorter names clamp to 0.
    for (qsizetype i = begin; i < end; ++i) {
        if (result.at(i) == u'x') {
            result[i] = u'0';
        }
    }
    return result;
}

}  // namespace core
