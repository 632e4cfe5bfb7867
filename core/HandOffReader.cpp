#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "core/HandOffFile.h"
#include "core/HandOffNames.h"
#include "core/HandOffOpen.h"
#include "core/Texts.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"
#include "platform/ShownText.h"

namespace core {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The window's message says what to do there; the command line's, only why.
HandOffError unreadable(const QString& path, const QString& why) {
    QString cause = why;
    if (cause.endsWith(u'.')) {
        cause.chop(1);
    }
    return HandOffError(Texts::tr("The map list could not be read from %1: %2.\r\n"
                                  "Use Set mapnames to choose the maps again.")
                            .arg(shownPath(path), cause),
                        Texts::tr("cannot read the map list %1: %2").arg(shownPath(path), cause));
}

// A long line is shown by its start only, and the message says so.
constexpr qsizetype kShownLength = 60;

QString shownStart(const QString& line) {
    return line.size() <= kShownLength
               ? platform::shownText(line)
               : platform::shownText(line.left(kShownLength)) + QStringLiteral("...");
}

QString shownStart(const QByteArray& line) {
    return line.size() <= kShownLength
               ? platform::shownBytes(line)
               : platform::shownBytes(line.left(kShownLength)) + QStringLiteral("...");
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
                throw HandOffError(unreadable(path_, Texts::tr("line %1 is longer than %2 KiB")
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
                Texts::tr("it is larger than %1 MiB").arg(kMaxHandOffBytes / (1024 * 1024))));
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

QStringList readMapList(const QString& path, ListFile kind) {
    const QFileInfo info(path);
    QFile file(path);
    if (kind == ListFile::Own) {
        // Opened first: what the checks below look at is then what is read.
        try {
            openOwnFile(file, path, QIODevice::ReadOnly);
        } catch (const platform::PlatformError& e) {
            throw HandOffError(unreadable(path, info.exists() || info.isSymLink()
                                                    ? e.reason()
                                                    : Texts::tr("the file does not exist")));
        }
    }
    if (!info.exists()) {
        throw HandOffError(unreadable(path, Texts::tr("the file does not exist")));
    }
    if (info.isDir()) {
        throw HandOffError(unreadable(path, Texts::tr("it is a folder")));
    }
    // A file given to the command line may be a pipe (--map-file <(...)):
    // one that no program writes to is not waited on for ever.
    constexpr int kPipeWaitMs = 5000;
    if (!file.isOpen()) {
        if (const QString why = platform::openForReading(file, path, kPipeWaitMs); !why.isEmpty()) {
            throw HandOffError(unreadable(path, why));
        }
    }
    // A regular file too large is refused unread; a device or pipe by the
    // line reader once it has read past the limit.
    if (info.isFile() && info.size() > kMaxHandOffBytes) {
        throw HandOffError(unreadable(
            path, Texts::tr("it is larger than %1 MiB").arg(kMaxHandOffBytes / (1024 * 1024))));
    }

    LineReader lines(file, path);
    QByteArray bytes;
    if (!lines.next(bytes)) {
        throw HandOffError(unreadable(path, Texts::tr("the file is empty")));
    }
    // A byte order mark that some editors put first is no part of the count.
    const QString first = QStringDecoder(QStringConverter::System)(bytes);
    // Digits only: toInt alone would stop at a NUL and take " 2\0x" for 2.
    const QString digits = first.trimmed();
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                               [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int count = ok ? digits.toInt(&ok) : 0;
    if (!ok) {
        throw HandOffError(unreadable(
            path,
            Texts::tr("its first line \"%1\" holds no count of map names").arg(shownStart(first))));
    }

    QStringList names;
    names.reserve(count < 4096 ? count : 4096);  // the count is not trusted for memory
    while (names.size() < count && lines.next(bytes)) {
        // Each name exactly: a byte order mark at its start is kept too.
        QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
        const QString name = decode(bytes);
        if (decode.hasError()) {
            throw HandOffError(
                unreadable(path, Texts::tr("line %1 holds bytes the system's text encoding cannot "
                                           "read: \"%2\"")
                                     .arg(lines.number())
                                     .arg(shownStart(bytes))));
        }
        if (const std::optional<QString> problem = mapNameProblem(name)) {
            throw HandOffError(unreadable(path, Texts::tr("line %1 holds a name that cannot "
                                                          "be used.\r\n%2")
                                                    .arg(lines.number())
                                                    .arg(*problem)));
        }
        names.append(name);
    }
    if (names.size() < count) {
        throw HandOffError(unreadable(
            path,
            Texts::tr("it announces %1 map names but holds only %2").arg(count).arg(names.size())));
    }
    return names;
}

}  // namespace core
