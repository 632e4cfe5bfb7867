#include "core/Journal.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "core/Texts.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/OwnFolders.h"
#include "platform/PlatformError.h"
#include "platform/ShownText.h"

namespace core {

namespace {

// Operations and fixed reasons of a PlatformError are translated when shown.
const QString kWriteJournal = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Write journal"));
const QString kRemoveJournal = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Remove journal"));
// A history of gatherings; a journal of one gathering, as the first version
// wrote it, is still read, and so is a history of version 2, whose every
// copy has a digest (since version 3 a copy may have its change time instead).
const QString kKind = QStringLiteral("Sorvind gatherings");
constexpr int kVersion = 3;
constexpr int kDigestsOnlyVersion = 2;
const QString kFirstKind = QStringLiteral("Sorvind gathering");

QString tooLarge() {
    return Texts::tr("it is larger than 64 MiB");
}

QString damaged(const QString& what) {
    return Texts::tr("it is damaged (%1)").arg(what);
}

QString journalPathIn(const QString& journals, const QString& gathered) {
    // One name a folder, whatever its path holds (separators, any length).
    const QByteArray digest =
        QCryptographicHash::hash(platform::pathBytes(gathered), QCryptographicHash::Sha256);
    return QDir(journals).filePath(QStringLiteral("gathering-") +
                                   QString::fromLatin1(digest.toHex().left(32)) +
                                   QStringLiteral(".json"));
}

// A number as historyBytes() writes it: decimal digits, a minus sign only
// where allowed; JSON's own numbers would lose the low digits of a 64-bit one.
template <typename Int>
std::optional<Int> decimal(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    const bool negative = std::numeric_limits<Int>::is_signed && text.startsWith(u'-');
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty() || digits.size() > 20) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    if constexpr (std::numeric_limits<Int>::is_signed) {
        const qint64 n = text.toLongLong(&ok);
        return ok ? std::optional<Int>(Int(n)) : std::nullopt;
    } else {
        const quint64 n = text.toULongLong(&ok);
        return ok ? std::optional<Int>(Int(n)) : std::nullopt;
    }
}

JournalCopy copyOf(const QJsonValue& value, const QString& path) {
    const QJsonObject copy = value.toObject();
    const QJsonValue name = copy.value(QStringLiteral("name"));
    const auto device = decimal<quint64>(copy.value(QStringLiteral("device")));
    const auto inode = decimal<quint64>(copy.value(QStringLiteral("inode")));
    const auto size = decimal<qint64>(copy.value(QStringLiteral("size")));
    const auto modified = decimal<qint64>(copy.value(QStringLiteral("modified")));
    // A digest, or the change time that stands in for it.
    const QJsonValue hashValue = copy.value(QStringLiteral("hash"));
    const auto hash = platform::ContentHash::fromHex(hashValue.toString());
    const QJsonValue changedValue = copy.value(QStringLiteral("changed"));
    const auto changed = decimal<qint64>(changedValue);
    const QJsonValue aside = copy.value(QStringLiteral("aside"));
    const bool hasHash = !hashValue.isUndefined();
    const bool told =
        hasHash != !changedValue.isUndefined() && (hasHash ? bool(hash) : bool(changed));
    if (!value.isObject() || !name.isString() || !device || !inode || !size || *size < 0 ||
        !modified || !told || !(aside.isUndefined() || aside.isString())) {
        throw JournalError(path, damaged(Texts::tr("a copy without its name, identity or "
                                                   "digest")));
    }
    for (const QJsonValue& named : {name, aside}) {
        if (named.isString() && !platform::isFileName(named.toString())) {
            throw JournalError(path, Texts::tr("it names a file outside its output folder: %1")
                                         .arg(platform::shownText(named.toString())));
        }
    }
    return {name.toString(),
            platform::FileStamp{.device = *device,
                                .inode = *inode,
                                .size = *size,
                                .modifiedNs = *modified,
                                .changedNs = changed.value_or(0)},
            hash, aside.toString()};
}

// Reads the history file at path, which must be a regular file of this
// user's, not a link, and no larger than a history may be.
QList<Journal> readHistoryFile(const QString& path) {
    QFile file;
    const platform::RegularFileOpen opened =
        platform::openRegularFile(file, path, QIODevice::ReadOnly);
    switch (opened.kind) {
        case platform::RegularFileOpen::Opened:
            break;
        case platform::RegularFileOpen::Link:
            throw JournalError(path, Texts::tr("it is a link, and a journal is never read "
                                               "through a link"));
        case platform::RegularFileOpen::Folder:
            throw JournalError(path, Texts::tr("it is a folder"));
        case platform::RegularFileOpen::NotRegular:
            throw JournalError(path, Texts::tr("it is not a regular file"));
        case platform::RegularFileOpen::Failed:
            throw JournalError(path, opened.reason);
    }
    if (!platform::ownedByThisUser(file)) {
        throw JournalError(path, Texts::tr("it belongs to another user"));
    }
    if (file.size() > kJournalLimit) {
        throw JournalError(path, tooLarge());
    }
    const QByteArray bytes = file.read(kJournalLimit + 1);
    if (bytes.size() > kJournalLimit) {
        throw JournalError(path, tooLarge());  // it grew meanwhile
    }
    if (file.error() != QFileDevice::NoError) {
        throw JournalError(path, file.errorString());
    }
    return parseHistory(bytes, path);
}

// The folder of journals when it exists, checked; nothing when it does not.
std::optional<QString> existingJournalFolder() {
    return platform::existingOwnFolder(journalFolder());
}

RecordedRequest requestOf(const QJsonValue& value, const QString& path) {
    RecordedRequest request;
    if (value.isUndefined()) {
        return request;  // a journal of the first version
    }
    const QJsonObject object = value.toObject();
    const QJsonValue folders = object.value(QStringLiteral("folders"));
    const QJsonValue maps = object.value(QStringLiteral("maps"));
    const QJsonValue pattern = object.value(QStringLiteral("pattern"));
    if (!value.isObject() || !folders.isArray() || !maps.isArray() || !pattern.isString()) {
        throw JournalError(path, damaged(Texts::tr("its request is not told whole")));
    }
    for (const QJsonValue& entry : folders.toArray()) {
        const QJsonObject folder = entry.toObject();
        const QJsonValue folderPath = folder.value(QStringLiteral("path"));
        const auto device = decimal<quint64>(folder.value(QStringLiteral("device")));
        const auto inode = decimal<quint64>(folder.value(QStringLiteral("inode")));
        if (!folderPath.isString() || !QDir::isAbsolutePath(folderPath.toString()) ||
            folderPath.toString().contains(QChar::Null) || !device || !inode) {
            throw JournalError(path, damaged(Texts::tr("its request is not told whole")));
        }
        request.folders.append({folderPath.toString(), {.device = *device, .inode = *inode}});
    }
    for (const QJsonValue& map : maps.toArray()) {
        if (!map.isString()) {
            throw JournalError(path, damaged(Texts::tr("its request is not told whole")));
        }
        request.maps.append(map.toString());
    }
    request.pattern = pattern.toString();
    return request;
}

// One gathering of a history, its folder as the history's root names it.
Journal gatheringOf(const QJsonObject& object, const Journal& root, const QString& path) {
    Journal journal = root;
    const QJsonValue made = object.value(QStringLiteral("madeFolder"));
    const QJsonValue undone = object.value(QStringLiteral("undone"));
    journal.finished = QDateTime::fromString(object.value(QStringLiteral("finished")).toString(),
                                             Qt::ISODateWithMs);
    const QJsonValue copies = object.value(QStringLiteral("copies"));
    if (!made.isBool() || !journal.finished.isValid() || !copies.isArray() ||
        !(undone.isUndefined() || undone.isBool())) {
        throw JournalError(path, damaged(Texts::tr("its output folder is not told whole")));
    }
    journal.madeFolder = made.toBool();
    journal.undone = undone.toBool(false);
    journal.request = requestOf(object.value(QStringLiteral("request")), path);
    QSet<QString> names;
    for (const QJsonValue& value : copies.toArray()) {
        JournalCopy copy = copyOf(value, path);
        if (names.contains(copy.name)) {
            throw JournalError(path, damaged(Texts::tr("a copy named twice")));
        }
        names.insert(copy.name);
        journal.copies.append(std::move(copy));
    }
    return journal;
}

// The path of the history of folder (as gatheredFolder() names it), in the
// folder of journals, made where it is missing.
QString historyPathFor(const QString& folder) {
    QString journals = journalFolder();
    if (!QDir().mkpath(QFileInfo(journals).path())) {
        throw platform::PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory")),
            {QFileInfo(journals).path()},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The folder could not be made")));
    }
    journals = platform::makeOwnFolder(journals);
    const QString path = journalPathIn(journals, folder);
    if (gatheredFolder(journals) == folder) {
        throw platform::PlatformError(
            kWriteJournal, {path},
            QStringLiteral(
                QT_TRANSLATE_NOOP("platform", "It would stand in the output folder itself")));
    }
    return path;
}

// Writes a history's text entry by entry, in blocks, never holding more
// than a block of it: the history of a gathering of a hundred thousand copies
// is some 20 MB of text, which a document built whole would hold several
// times over. The text a QJsonDocument of it would give, compact. Without a
// device it only counts the bytes.
class HistoryWriter {
public:
    explicit HistoryWriter(QIODevice* device) : device_(device) { block_.reserve(kBlock + 4096); }

    // Writes history; returns false when the device refused a write or the
    // text grew past kJournalLimit (tooLarge() then tells which).
    bool write(const QList<Journal>& history) {
        const Journal first = history.isEmpty() ? Journal{} : history.first();
        text("{\"journal\":");
        string(kKind);
        text(",\"version\":");
        text(QByteArray::number(kVersion));
        text(",\"folder\":");
        string(first.folder);
        field(",\"folderDevice\":", first.folderId.device);
        field(",\"folderInode\":", first.folderId.inode);
        text(",\"gatherings\":[");
        for (qsizetype g = 0; g < history.size() && ok(); ++g) {
            gathering(history.at(g), g == 0);
        }
        text("]}\n");
        flushBlock();
        return ok();
    }

    bool tooLarge() const { return written_ > kJournalLimit; }
    qint64 written() const { return written_; }

private:
    static constexpr qsizetype kBlock = 256 << 10;

    bool ok() const { return !failed_ && !tooLarge(); }

    void gathering(const Journal& journal, bool first) {
        text(first ? "{\"madeFolder\":" : ",{\"madeFolder\":");
        text(journal.madeFolder ? "true" : "false");
        text(",\"finished\":");
        string(journal.finished.toUTC().toString(Qt::ISODateWithMs));
        text(",\"undone\":");
        text(journal.undone ? "true" : "false");
        text(",\"request\":{\"folders\":[");
        for (qsizetype i = 0; i < journal.request.folders.size(); ++i) {
            const RecordedFolder& folder = journal.request.folders.at(i);
            text(i == 0 ? "{\"path\":" : ",{\"path\":");
            string(folder.path);
            field(",\"device\":", folder.id.device);
            field(",\"inode\":", folder.id.inode);
            text("}");
        }
        text("],\"maps\":[");
        for (qsizetype i = 0; i < journal.request.maps.size(); ++i) {
            text(i == 0 ? "" : ",");
            string(journal.request.maps.at(i));
        }
        text("],\"pattern\":");
        string(journal.request.pattern);
        text("},\"copies\":[");
        for (qsizetype i = 0; i < journal.copies.size() && ok(); ++i) {
            const JournalCopy& copy = journal.copies.at(i);
            text(i == 0 ? "{\"name\":" : ",{\"name\":");
            string(copy.name);
            field(",\"device\":", copy.id.device);
            field(",\"inode\":", copy.id.inode);
            field(",\"size\":", copy.id.size);
            field(",\"modified\":", copy.id.modifiedNs);
            if (copy.hash) {
                text(",\"hash\":\"");
                text(copy.hash->toHex().toLatin1());
                text("\"");
            } else {
                field(",\"changed\":", copy.id.changedNs);
            }
            if (!copy.aside.isEmpty()) {
                text(",\"aside\":");
                string(copy.aside);
            }
            text("}");
        }
        text("]}");
    }

    void text(QByteArrayView bytes) {
        block_.append(bytes);
        if (block_.size() >= kBlock) {
            flushBlock();
        }
    }

    // A key and a 64-bit number as a decimal string: JSON's own numbers would
    // lose its low digits.
    template <typename Int>
    void field(const char* key, Int n) {
        text(key);
        text("\"");
        text(QByteArray::number(n));
        text("\"");
    }

    // A JSON string: quotes, backslashes and control characters escaped,
    // the rest as UTF-8.
    void string(const QString& value) {
        QString escaped;
        escaped.reserve(value.size() + 2);
        escaped += u'"';
        for (const QChar c : value) {
            if (c == u'"' || c == u'\\') {
                escaped += u'\\';
                escaped += c;
            } else if (c.unicode() < 0x20) {
                escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                escaped += c;
            }
        }
        escaped += u'"';
        text(escaped.toUtf8());
    }

    void flushBlock() {
        written_ += block_.size();
        if (device_ && !failed_ && !tooLarge() && device_->write(block_) != block_.size()) {
            failed_ = true;
        }
        block_.clear();
    }

    QIODevice* device_;
    QByteArray block_;
    qint64 written_ = 0;
    bool failed_ = false;
};

// Writes history as the history file at path, whole or not at all: the one
// place a history reaches the disk.
void writeHistoryFile(const QString& path, const QList<Journal>& history) {
    if (QFileInfo(path).isSymLink()) {
        throw platform::PlatformError(
            kWriteJournal, {path},
            QStringLiteral(QT_TRANSLATE_NOOP("platform",
                                             "A link stands in its place, and a journal is never "
                                             "written through a link")));
    }
    // A new file, renamed over the old one once written and on disk.
    // Unbuffered, and flushed before the commit: Qt 6.4's commit takes no
    // notice of a write that fails only as its buffer is flushed (a full
    // disk), and would put an empty journal in place of the old one.
    // Written entry by entry: a history that would pass the limit is never
    // committed, and the old one stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw platform::PlatformError(kWriteJournal, {path}, file.errorString());
    }
    HistoryWriter writer(&file);
    if (!writer.write(history)) {
        if (writer.tooLarge()) {
            throw platform::PlatformError(
                kWriteJournal, {path},
                QStringLiteral(QT_TRANSLATE_NOOP("platform", "It would be larger than 64 MiB")));
        }
        throw platform::PlatformError(kWriteJournal, {path}, file.errorString());
    }
    if (!file.flush() || !file.commit()) {
        throw platform::PlatformError(kWriteJournal, {path}, file.errorString());
    }
}

// The size of history's text, counted without keeping it.
qint64 historySize(const QList<Journal>& history) {
    HistoryWriter counter(nullptr);
    counter.write(history);
    return counter.written();
}

// Whether the history file at path is, by the folder its head names (device
// and inode, written before the gatherings), the history of another folder
// than the one of folderId. False where the head does not tell: the file is
// then read whole, and judged as any history is.
bool ofAnotherFolder(const QString& path, const platform::FileStamp& folderId) {
    if (!folderId.known()) {
        return false;
    }
    QFile file;
    if (platform::openRegularFile(file, path, QIODevice::ReadOnly).kind !=
        platform::RegularFileOpen::Opened) {
        return false;
    }
    const QByteArray head = file.read(64 << 10);
    const auto value = [&](QByteArrayView key) -> std::optional<quint64> {
        const qsizetype at = head.indexOf(key);
        const qsizetype gatherings = head.indexOf("\"gatherings\"");
        if (at < 0 || (gatherings >= 0 && at > gatherings)) {
            return std::nullopt;
        }
        const qsizetype open = head.indexOf('"', head.indexOf(':', at + key.size()) + 1);
        const qsizetype close = head.indexOf('"', open + 1);
        if (open < 0 || close < 0) {
            return std::nullopt;
        }
        bool ok = false;
        const quint64 n = head.mid(open + 1, close - open - 1).toULongLong(&ok);
        return ok ? std::optional(n) : std::nullopt;
    };
    const std::optional<quint64> device = value("\"folderDevice\"");
    const std::optional<quint64> inode = value("\"folderInode\"");
    return device && inode && !folderId.sameFile({.device = *device, .inode = *inode});
}

// The history at path as it stands: empty when there is none yet.
QList<Journal> historyAt(const QString& path, const QString& folder) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return {};
    }
    QList<Journal> history = readHistoryFile(path);
    if (!history.isEmpty() && history.first().folder != folder) {
        throw JournalError(path, damaged(Texts::tr("it is the journal of another folder, %1")
                                             .arg(platform::shownPath(history.first().folder))));
    }
    return history;
}

// The histories of folders that are gone (or are other folders now), not
// written for kGoneFolderDays, go; a history that cannot be read is left.
void dropGoneFolders(const QString& journals, const QString& kept) {
    const QDateTime before = QDateTime::currentDateTimeUtc().addDays(-kGoneFolderDays);
    const QFileInfoList found = QDir(journals).entryInfoList(
        {QStringLiteral("gathering-*.json")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : found) {
        if (info.filePath() == kept || info.lastModified() > before) {
            continue;
        }
        try {
            const QList<Journal> history = readHistoryFile(info.filePath());
            if (history.isEmpty() || !platform::stampOf(platform::pathBytes(history.first().folder))
                                          .value_or(platform::FileStamp{})
                                          .sameFile(history.first().folderId)) {
                QFile::remove(info.filePath());
            }
        } catch (const platform::Error&) {
        }
    }
}

}  // namespace

JournalError::JournalError(QString path, QString reason)
    : platform::Error(QStringLiteral("The journal %1 cannot be used: %2").arg(path, reason)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

QString JournalError::describe() const {
    return Texts::tr("The journal %1 cannot be used: %2.")
        .arg(QDir::toNativeSeparators(path_), reason_);
}

QString JournalError::cause() const {
    return Texts::tr("its journal %1 cannot be used: %2")
        .arg(QDir::toNativeSeparators(path_), reason_);
}

QString journalFolder() {
    return platform::stateFolder();
}

QString gatheredFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString resolved = platform::canonicalPath(folder);
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

QByteArray historyBytes(const QList<Journal>& history) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    HistoryWriter(&buffer).write(history);
    return bytes;
}

QList<Journal> parseHistory(const QByteArray& bytes, const QString& path) {
    if (bytes.size() > kJournalLimit) {
        throw JournalError(path, tooLarge());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        throw JournalError(path, damaged(error.errorString()));
    }
    const QJsonObject root = document.object();
    const QString kind = root.value(QStringLiteral("journal")).toString();
    const QJsonValue version = root.value(QStringLiteral("version"));
    const bool first = kind == kFirstKind && version == QJsonValue(1);
    if (!first && !(kind == kKind && (version == QJsonValue(kVersion) ||
                                      version == QJsonValue(kDigestsOnlyVersion)))) {
        throw JournalError(path, damaged(Texts::tr("not a journal of this version")));
    }
    Journal folder;
    folder.folder = root.value(QStringLiteral("folder")).toString();
    const auto device = decimal<quint64>(root.value(QStringLiteral("folderDevice")));
    const auto inode = decimal<quint64>(root.value(QStringLiteral("folderInode")));
    if (!QDir::isAbsolutePath(folder.folder) || folder.folder.contains(QChar::Null) ||
        QDir::cleanPath(folder.folder) != folder.folder || !device || !inode) {
        throw JournalError(path, damaged(Texts::tr("its output folder is not told whole")));
    }
    folder.folderId = {.device = *device, .inode = *inode};
    if (first) {
        // One gathering, told at the root.
        return {gatheringOf(root, folder, path)};
    }
    const QJsonValue gatherings = root.value(QStringLiteral("gatherings"));
    if (!gatherings.isArray()) {
        throw JournalError(path, damaged(Texts::tr("its output folder is not told whole")));
    }
    QList<Journal> history;
    for (const QJsonValue& value : gatherings.toArray()) {
        history.append(gatheringOf(value.toObject(), folder, path));
    }
    return history;
}

QList<Journal> readHistory(const QString& folder) {
    const std::optional<QString> journals = existingJournalFolder();
    if (!journals) {
        return {};
    }
    const QString gathered = gatheredFolder(folder);
    return historyAt(journalPathIn(*journals, gathered), gathered);
}

std::optional<Journal> readJournal(const QString& folder) {
    for (const Journal& journal : readHistory(folder)) {
        if (!journal.undone) {
            return journal;
        }
    }
    return std::nullopt;
}

std::optional<QString> lastGatheredFolder() {
    const std::optional<QString> journals = existingJournalFolder();
    if (!journals) {
        return std::nullopt;
    }
    // The newest history is the one written last; one whose gatherings are
    // all undone offers none.
    const QFileInfoList found =
        QDir(*journals).entryInfoList({QStringLiteral("gathering-*.json")},
                                      QDir::Files | QDir::Hidden | QDir::System, QDir::Time);
    for (const QFileInfo& info : found) {
        const QList<Journal> history = readHistoryFile(info.filePath());
        for (const Journal& journal : history) {
            if (!journal.undone) {
                return journal.folder;
            }
        }
    }
    return std::nullopt;
}

void writeJournal(const Journal& journal) {
    const QString path = historyPathFor(journal.folder);
    // The history of a folder that stood at this path before (removed, or
    // moved away) is not this folder's: its gatherings name copies that are
    // not here, and each gathering would read and write them all again. Its
    // folder is told at the head of the file, so that it is not read whole.
    // A folder the gathering made is new whatever its inode: the system
    // gives a new folder the number of one just removed.
    QList<Journal> history;
    if (!journal.madeFolder && !ofAnotherFolder(path, journal.folderId)) {
        history = historyAt(path, journal.folder);
    }
    if (!history.isEmpty() && journal.folderId.known() &&
        !history.first().folderId.sameFile(journal.folderId)) {
        history.clear();
    }
    history.prepend(journal);
    if (history.size() > kHistoryLength) {
        history.resize(kHistoryLength);
    }
    // The oldest go while the history would be too large.
    while (history.size() > 1 && historySize(history) > kJournalLimit) {
        history.removeLast();
    }
    writeHistoryFile(path, history);
    dropGoneFolders(QFileInfo(path).path(), path);
}

void rewriteJournal(const Journal& journal) {
    const QString path = historyPathFor(journal.folder);
    QList<Journal> history = historyAt(path, journal.folder);
    const auto same = std::find_if(history.begin(), history.end(), [&](const Journal& other) {
        return other.finished == journal.finished;
    });
    if (same == history.end()) {
        throw platform::PlatformError(
            kWriteJournal, {path},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The gathering is no longer in it")));
    }
    *same = journal;
    writeHistoryFile(path, history);
}

void retireJournal(const QString& folder) {
    const std::optional<QString> journals = existingJournalFolder();
    if (!journals) {
        return;
    }
    const QString path = journalPathIn(*journals, gatheredFolder(folder));
    QFile file(path);
    if (!file.remove() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        throw platform::PlatformError(kRemoveJournal, {path}, file.errorString());
    }
}

namespace {

// A copy that is no longer the file the gathering made, by the time it is
// read back.
class NotTheCopy : public platform::Error {
public:
    explicit NotTheCopy(QString path)
        : platform::Error(
              QStringLiteral("%1 is no longer the copy this gathering made.").arg(path)),
          path_(std::move(path)) {}
    QString describe() const override {
        return Texts::tr("%1 is no longer the copy this gathering made.").arg(path_);
    }

private:
    QString path_;
};

// The digest of each copy's source: the one taken beside the copy, or else
// read now, only while the source is the file it was at the start of the
// read; nothing for one that is not or cannot be read, nor for one that
// needs none (wanted false).
std::vector<std::optional<platform::ContentHash>> sourceDigests(const QList<GatheredCopy>& copies,
                                                                const std::vector<bool>& wanted) {
    std::vector<std::optional<platform::ContentHash>> digests(size_t(copies.size()));
    QList<platform::FileToRead> sources;
    std::vector<size_t> unread;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (copies.at(i).sourceDigest) {
            digests[size_t(i)] = copies.at(i).sourceDigest;
        } else if (wanted[size_t(i)]) {
            sources.append({copies.at(i).source, true});
            unread.push_back(size_t(i));
        }
    }
    if (sources.isEmpty()) {
        return digests;
    }
    const std::vector<std::optional<platform::FileStamp>> stamps =
        platform::regularFileStamps(sources);
    QList<platform::FileToRead> readable;
    std::vector<platform::FileStamp> readableStamps;
    std::vector<size_t> places;
    for (size_t i = 0; i < stamps.size(); ++i) {
        if (stamps[i]) {
            readable.append(sources.at(qsizetype(i)));
            readableStamps.push_back(*stamps[i]);
            places.push_back(i);
        }
    }
    const std::vector<std::optional<platform::ContentHash>> read =
        platform::hashUnchanged(readable, readableStamps);
    for (size_t k = 0; k < read.size(); ++k) {
        digests[unread[places[k]]] = read[k];
    }
    return digests;
}

}  // namespace

void GatheringRecord::look(
    qsizetype count,
    const std::function<QList<GatheredCopy>(qsizetype begin, qsizetype end)>& placed) {
    try {
        journal_.folder = gatheredFolder(out_);
        journal_.folderId =
            platform::stampOf(platform::pathBytes(journal_.folder)).value_or(platform::FileStamp{});
        journal_.madeFolder = madeFolder_;
        // The digests are the sources', taken beside each copy while its
        // pages were fresh, or else read from the sources now, which the
        // system has at hand (just read for the copies, or sharing their
        // blocks with reflinked ones), while a copy may have to come back from
        // the disk. A source changed since its copy was made gives a digest
        // the copy does not have: undo then leaves that copy, the safe side.
        // Only a copy whose source cannot be read is read itself. A part of
        // the copies at a time, so that what is learned of each is held for
        // a part alone.
        constexpr qsizetype kPart = 8192;
        journal_.copies.reserve(count);
        for (qsizetype begin = 0; begin < count; begin += kPart) {
            lookAtPart(placed(begin, std::min(count, begin + kPart)));
        }
    } catch (const std::exception&) {
        failure_ = std::current_exception();
    }
}

void GatheringRecord::lookAtPart(const QList<GatheredCopy>& copies) {
    QStringList names;
    names.reserve(copies.size());
    for (const GatheredCopy& copy : copies) {
        names.append(copy.name);
    }
    std::vector<platform::FileLook> looks = platform::lookAt(out_, names, false);
    // A copy without a digest taken beside it (a clone, mostly: its digest
    // would read every byte its copy did not) is told by its stamp where that
    // can tell it.
    std::vector<bool> byStamp(size_t(copies.size()), false);
    std::vector<bool> wanted(size_t(copies.size()), true);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const platform::FileLook& look = looks.at(size_t(i));
        byStamp[size_t(i)] = digests_ == RecordDigests::WhereNeeded && !copies.at(i).sourceDigest &&
                             look.kind == platform::FileLook::Regular &&
                             stampTellsUnchanged(copies.at(i).id, look.id);
        wanted[size_t(i)] = !byStamp[size_t(i)];
    }
    const std::vector<std::optional<platform::ContentHash>> fromSources =
        sourceDigests(copies, wanted);
    QStringList unread;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (wanted[size_t(i)] && !fromSources.at(size_t(i))) {
            unread.append(names.at(i));
        }
    }
    const std::vector<platform::FileLook> read =
        unread.isEmpty() ? std::vector<platform::FileLook>{} : platform::lookAt(out_, unread);
    for (qsizetype i = 0, k = 0; i < names.size(); ++i) {
        platform::FileLook& look = looks.at(size_t(i));
        if (fromSources.at(size_t(i))) {
            look.hash = *fromSources.at(size_t(i));
        } else if (wanted[size_t(i)]) {
            look = read.at(size_t(k++));
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const platform::FileLook& look = looks.at(size_t(i));
        const platform::FileStamp& made = copies.at(i).id;
        const QString path = platform::joined(out_, names.at(i));
        if (look.kind == platform::FileLook::Failed) {
            throw platform::PlatformError(
                QStringLiteral(QT_TRANSLATE_NOOP("platform", "Read copy")), {path}, look.reason);
        }
        if (look.kind != platform::FileLook::Regular || look.id.device != made.device ||
            look.id.inode != made.inode || look.id.size != made.size) {
            throw NotTheCopy(path);
        }
        if (byStamp[size_t(i)]) {
            journal_.copies.append({names.at(i), look.id, std::nullopt});
        } else {
            platform::FileStamp id = look.id;
            id.changedNs = 0;  // the digest tells it unchanged
            journal_.copies.append({names.at(i), id, look.hash});
        }
    }
}

std::optional<QList<JournalCopy>> GatheringRecord::copies() const {
    if (failure_) {
        return std::nullopt;
    }
    return journal_.copies;
}

std::optional<platform::Failure> GatheringRecord::write() const {
    std::exception_ptr failure = failure_;
    if (!failure) {
        try {
            Journal journal = journal_;
            journal.finished = QDateTime::currentDateTimeUtc();
            writeJournal(journal);
            return std::nullopt;
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    // The journal of an earlier gathering into the folder would be offered as
    // the last one: it goes, where it can.
    try {
        retireJournal(journal_.folder.isEmpty() ? out_ : journal_.folder);
    } catch (const platform::Error&) {
    }
    return platform::failureOf(
        failure, notUndoableText(),
        [&](const QString& why) {
            return Texts::tr("cannot write the journal of the gathering into %1: %2")
                .arg(out_, why);
        },
        {Texts::tr("The copies are complete, but sorvind-cli --undo cannot take them back.")});
}

bool stampTellsUnchanged(const platform::FileStamp& made, const platform::FileStamp& now) {
    return platform::kChangeSetBySystemAlone && now.known() && now.sameFile(made) &&
           now.size == made.size && now.modifiedNs == made.modifiedNs &&
           now.changedNs != now.modifiedNs && now.keepsChangeTime();
}

QString undoHint(const QString& out) {
    return Texts::tr(
               "To take this gathering back, press Ctrl+Z in the main window, or run "
               "sorvind-cli --undo %1. It removes each copy that is still exactly as it was "
               "made; a copy changed, moved or replaced since is left as it is.")
        .arg(out);
}

QString notUndoableText() {
    return Texts::tr(
        "The copies are complete, but this gathering cannot be taken back: its journal could "
        "not be written.");
}

}  // namespace core
