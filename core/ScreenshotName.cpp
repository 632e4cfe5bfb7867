/*
 * Splits screenshot names by counting from their end and builds the names of copies. A final name
 * comes either from temporaryName followed by finalName, or from copyName in one step through
 * numberField; a change to the padding in one route has to be made in the other.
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

int numberField(qint64 counter, char* digits) {
    // Written backwards, then turned round.
    int count = 0;
    // A negative counter is written as 0000.
    quint64 rest = counter < 0 ? 0 : quint64(counter);
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // 42 stands here as "24", is padded to "2400" and turned round to "0042"; 12345 keeps its five
    // digits. No terminating null is written.
    while (count < 4) {
        digits[count++] = '0';
    }
    std::reverse(digits, digits + count);
    return count;
}

QString copyName(QStringView map, qint64 counter, QStringView ext) {
    // One allocation a name: a plan makes one for every copy.
    char digits[kNumberFieldRoom];
    const int count = numberField(counter, digits);
    // The buffer starts uninitialized, so the three copies below must fill exactly this size.
    QString name(map.size() + count + ext.size(), Qt::Uninitialized);
    QChar* out = std::copy(map.begin(), map.end(), name.data());
    out = std::transform(digits, digits + count, out, [](char d) { return QLatin1Char(d); });
    std::copy(ext.begin(), ext.end(), out);
    return name;
}

QString finalName(const QString& name) {
    // The number field: the up to four characters in front of the last four.
    const qsizetype end = std::max<qsizetype>(0, name.size() - kExtensionLength);
    // Both bounds stop at 0 for short names. In "fox_xx42.jpg" only positions 4 to 7 are searched,
    // giving "fox_0042.jpg": the x of the map name stays.
    const qsizetype begin = std::max<qsizetype>(0, name.size() - kNameTailLength);
    QString result = name;
    for (qsizetype i = begin; i < end; ++i) {
        if (result.at(i) == u'x') {
            result[i] = u'0';
        }
    }
    return result;
}

}  // namespace core
