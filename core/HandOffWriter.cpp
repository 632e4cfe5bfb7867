/*
 * Writes map names as a count line and one name per line, in the system's encoding that
 * readMapList() decodes.
 */
#include <QFile>
#include <QStringEncoder>

#include "core/HandOffFile.h"
#include "core/HandOffNames.h"
#include "core/HandOffOpen.h"
#include "platform/PlatformError.h"

namespace core {

void writeMapList(const QString& path, const QStringList& names) {
    // Checked before the file is opened, so a refused name leaves an existing file untouched.
    for (const QString& name : names) {
        if (const std::optional<QString> problem = mapNameProblem(name)) {
            throw HandOffError(*problem);
        }
    }
    // Two names give " 2 " as first line; the reader trims the blanks.
    QString text = u' ' + QString::number(names.size()) + u' ' + QLatin1String("\r\n");
    for (const QString& name : names) {
        text += name + QLatin1String("\r\n");
    }
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);

    QFile file;
    openOwnFile(file, path, QIODevice::WriteOnly);
    // Flushed here to catch a late failure; close() would clear the error text.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw platform::PlatformError(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Write file")),
                                      {path}, reason);
    }
    file.close();
}

}  // namespace core
