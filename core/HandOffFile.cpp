#include "core/HandOffFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "platform/PlatformError.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace core {

namespace {

const QLatin1String kCrLf("\r\n");

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString unreadable(const QString& path, const QString& why) {
    return QStringLiteral(
               "The map list could not be read from %1: %2%3\r\n"
               "Use Set mapnames to choose the maps again.")
        .arg(shownPath(path), why, why.endsWith(u'.') ? QString() : QStringLiteral("."));
}

// A long line is shown by its start only, and the message says so.
constexpr qsizetype kShownLength = 60;

QString shownStart(const QString& line) {
    return line.size() <= kShownLength ? shownText(line)
                                       : shownText(line.left(kShownLength)) + QStringLiteral("...");
}

QString shownStart(const QByteArray& line) {
    return line.size() <= kShownLength
               ? shownBytes(line)
               : shownBytes(line.left(kShownLength)) + QStringLiteral("...");
}

QString handOffFolder() {
    QString base;
    QString name = QStringLiteral("sorvind");
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Without XDG_RUNTIME_DIR, Qt would make up a runtime folder in /tmp with a
    // warning; the temporary folder below serves as well.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
#endif
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#ifdef Q_OS_UNIX
        // The temporary folder may be every user's (/tmp).
        name += u'-' + QString::number(::geteuid());
#endif
    }
    return QDir(base).filePath(name);
}

// Another user must not be able to choose or read the list: a folder that
// someone else made, or made a link, in a shared temporary folder is refused.
void checkOwnFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    QString why;
    if (info.isSymLink() || info.isJunction()) {
        why = QStringLiteral("%1 is a link, not a folder").arg(shown);
    } else if (!info.isDir()) {
        why = QStringLiteral("%1 is not a folder").arg(shown);
    }
#ifdef Q_OS_UNIX
    else if (info.ownerId() != ::geteuid()) {
        why = QStringLiteral("the folder %1 belongs to another user").arg(shown);
    } else if (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) {
        why =
            QStringLiteral("other users may open the folder %1; it must be yours alone").arg(shown);
    }
#endif
    if (!why.isEmpty()) {
        throw platform::PlatformError(QStringLiteral("Open folder"), {folder}, why);
    }
}

// Splits a file into lines at CR LF, LF or a lone CR, and refuses it as soon
// as it passes the size or line limits, so memory stays within a chunk and a line.
class LineReader {
public:
    LineReader(QFile& file, const QString& path) : file_(file), path_(path) {}

    // The next line without its end; false at the end of the file.
    bool next(QByteArray& line) {
        line.clear();
        bool started = false;
        while (true) {
            if (pos_ == chunk_.size() && !fill()) {
                number_ += started ? 1 : 0;  // a last line without its end
                return started;
            }
            if (skipLf_) {  // the LF of a CR LF split between two chunks
                skipLf_ = false;
                if (chunk_.at(pos_) == '\n') {
                    ++pos_;
                    continue;
                }
            }
            const char* begin = chunk_.constData() + pos_;
            const char* end = chunk_.constData() + chunk_.size();
            const char* stop =
                std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
            line.append(begin, stop - begin);
            started = true;
            if (line.size() > kMaxHandOffLineBytes) {
                throw HandOffError(unreadable(path_, QStringLiteral("line %1 is longer than %2 KiB")
                                                         .arg(number_ + 1)
                                                         .arg(kMaxHandOffLineBytes / 1024)));
            }
            pos_ = stop - chunk_.constData();
            if (stop != end) {
                skipLf_ = *stop == '\r';
                ++pos_;
                ++number_;
                return true;
            }
        }
    }

    // Lines returned so far.
    int number() const { return number_; }

private:
    bool fill() {
        constexpr qint64 kChunk = 64 * 1024;
        chunk_ = file_.read(std::min(kChunk, kMaxHandOffBytes + 1 - total_));
        pos_ = 0;
        if (chunk_.isEmpty()) {
            if (file_.error() != QFileDevice::NoError) {
                throw HandOffError(unreadable(path_, file_.errorString()));
            }
            return false;
        }
        total_ += chunk_.size();
        if (total_ > kMaxHandOffBytes) {
            throw HandOffError(unreadable(
                path_,
                QStringLiteral("it is larger than %1 MiB").arg(kMaxHandOffBytes / (1024 * 1024))));
        }
        return true;
    }

    QFile& file_;
    const QString& path_;
    QByteArray chunk_;
    qsizetype pos_ = 0;
    qint64 total_ = 0;
    bool skipLf_ = false;
    int number_ = 0;
};

}  // namespace

QString handOffPath() {
    const QString folder = handOffFolder();
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink()) {
        checkOwnFolder(folder);
    }
    return QDir(folder).filePath(kHandOffFileName);
}

QString makeHandOffPath() {
    const QString folder = handOffFolder();
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink() &&
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo::exists(folder)) {
        throw platform::PlatformError(QStringLiteral("Make directory"), {folder},
                                      QStringLiteral("The folder could not be made"));
    }
    checkOwnFolder(folder);
    return QDir(folder).filePath(kHandOffFileName);
}

QString shownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) {
            shown += c;
            shown += text.at(++i);
        } else if (c == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (c == u'\r') {
            shown += QStringLiteral("\\r");
        } else if (c == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (c == QChar::Null) {
            shown += QStringLiteral("\\0");
        } else if (c.category() == QChar::Other_Control) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else if (c.isSurrogate()) {
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

QString shownBytes(const QByteArray& bytes) {
    QString shown;
    for (const char b : bytes) {
        const auto u = static_cast<uchar>(b);
        if (u >= 0x20 && u < 0x7f) {
            shown += QLatin1Char(b);
        } else {
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

std::optional<QString> mapNameProblem(const QString& name) {
    const auto refusal = [&](const QString& why) {
        return QStringLiteral("The map name \"%1\" cannot be used: it holds %2.")
            .arg(shownText(name), why);
    };
    // A control character is refused even where the file could carry it: it
    // would be invisible in the list, and a CR or LF would end the line.
    for (const QChar c : name) {
        if (c == u'\n' || c == u'\r') {
            return refusal(QStringLiteral("a line break"));
        }
        if (c == u'\t') {
            return refusal(QStringLiteral("a tab"));
        }
        if (c.category() == QChar::Other_Control) {
            return refusal(QStringLiteral("the control character %1").arg(shownText(c)));
        }
    }
    // The system's encoding must give back exactly what it was given; a code
    // page may map a character it lacks to a look-alike without an error.
    QStringEncoder encode(QStringConverter::System);
    QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
    const QByteArray bytes = encode(name);
    if (!encode.hasError() && QString(decode(bytes)) == name) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype length =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString one = name.mid(i, length);
        QStringEncoder encodeOne(QStringConverter::System);
        QStringDecoder decodeOne(QStringConverter::System,
                                 QStringConverter::Flag::ConvertInitialBom);
        const QByteArray oneBytes = encodeOne(one);
        if (encodeOne.hasError() || QString(decodeOne(oneBytes)) != one) {
            return refusal(QStringLiteral("\"%1\", which the system's text encoding cannot store")
                               .arg(shownText(one)));
        }
        i += length - 1;
    }
    return refusal(QStringLiteral("characters the system's text encoding cannot store"));
}

void writeMapList(const QString& path, const QStringList& names) {
    for (const QString& name : names) {
        if (const std::optional<QString> problem = mapNameProblem(name)) {
            throw HandOffError(*problem);
        }
    }
    QString text = u' ' + QString::number(names.size()) + u' ' + kCrLf;
    for (const QString& name : names) {
        text += name + kCrLf;
    }
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);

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
    const QFileInfo info(path);
    if (!info.exists()) {
        throw HandOffError(unreadable(path, QStringLiteral("the file does not exist")));
    }
    if (info.isDir()) {
        throw HandOffError(unreadable(path, QStringLiteral("it is a folder")));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw HandOffError(unreadable(path, file.errorString()));
    }
    // A regular file too large is refused unread; a device or pipe by the
    // line reader once it has read past the limit.
    if (info.isFile() && info.size() > kMaxHandOffBytes) {
        throw HandOffError(unreadable(
            path,
            QStringLiteral("it is larger than %1 MiB").arg(kMaxHandOffBytes / (1024 * 1024))));
    }

    LineReader lines(file, path);
    QByteArray bytes;
    if (!lines.next(bytes)) {
        throw HandOffError(unreadable(path, QStringLiteral("the file is empty")));
    }
    // A byte order mark that some editors put first is no part of the count.
    const QString first = QStringDecoder(QStringConverter::System)(bytes);
    // Digits only: toInt alone would stop at a NUL and take " 2\0x" for 2.
    const QString digits = first.trimmed();
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                               [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int count = ok ? digits.toInt(&ok) : 0;
    if (!ok) {
        throw HandOffError(
            unreadable(path, QStringLiteral("its first line \"%1\" holds no count of map names")
                                 .arg(shownStart(first))));
    }

    QStringList names;
    names.reserve(count < 4096 ? count : 4096);  // the count is not trusted for memory
    while (names.size() < count && lines.next(bytes)) {
        // Each name exactly: a byte order mark at its start is kept too.
        QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
        const QString name = decode(bytes);
        if (decode.hasError()) {
            throw HandOffError(unreadable(
                path, QStringLiteral("line %1 holds bytes the system's text encoding cannot "
                                     "read: \"%2\"")
                          .arg(lines.number())
                          .arg(shownStart(bytes))));
        }
        if (const std::optional<QString> problem = mapNameProblem(name)) {
            throw HandOffError(unreadable(path, QStringLiteral("line %1 holds a name that cannot "
                                                               "be used.\r\n%2")
                                                    .arg(lines.number())
                                                    .arg(*problem)));
        }
        names.append(name);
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
