#include "core/HandOffFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTextStream>

#include "platform/PlatformError.h"

namespace core {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString unreadable(const QString& path, const QString& why) {
    return QStringLiteral(
               "The map list could not be read from %1: %2.\r\n"
               "Use Set mapnames to choose the maps again.")
        .arg(shownPath(path), why);
}

}  // namespace

void writeMapList(const QString& path, const QStringList& names) {
    const QLatin1String crlf("\r\n");
    QString text = u' ' + QString::number(names.size()) + u' ' + crlf;
    for (const QString& name : names) {
        text += name + crlf;
    }
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);
    // A name the 8-bit encoding cannot hold would come back as another name
    // and its shots would be skipped without a word.
    if (encode.hasError()) {
        throw platform::PlatformError(
            QStringLiteral("Write file"), {path},
            QStringLiteral("A map name holds characters the system's encoding cannot store"));
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw platform::PlatformError(QStringLiteral("Write file"), {path}, file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw platform::PlatformError(QStringLiteral("Write file"), {path}, reason);
    }
    file.close();
}

QStringList readMapList(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        throw HandOffError(unreadable(path, QStringLiteral("the file does not exist")));
    }
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw HandOffError(unreadable(
            path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString()));
    }

    // readLineInto ends a line at LF and drops one CR in front of it, so both
    // CR LF and bare LF files read alike; nothing else is trimmed.
    QTextStream in(&file);
    in.setEncoding(QStringConverter::System);
    in.setAutoDetectUnicode(false);

    QString line;
    if (!in.readLineInto(&line)) {
        throw HandOffError(unreadable(path, QStringLiteral("the file is empty")));
    }
    bool ok = false;
    const int count = line.trimmed().toInt(&ok);
    if (!ok || count < 0) {
        throw HandOffError(
            unreadable(path, QStringLiteral("its first line \"%1\" holds no count of map names")
                                 .arg(line.trimmed())));
    }

    QStringList names;
    names.reserve(count < 4096 ? count : 4096);  // the count is not trusted for memory
    while (names.size() < count && in.readLineInto(&line)) {
        names.append(line);
    }
    if (in.status() != QTextStream::Ok) {
        throw HandOffError(unreadable(path, file.errorString()));
    }
    if (names.size() < count) {
        throw HandOffError(
            unreadable(path, QStringLiteral("it announces %1 map names but holds only %2")
                                 .arg(count)
                                 .arg(names.size())));
    }
    return names;
}

}  // namespace core
