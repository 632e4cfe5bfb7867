#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

#include "platform/ContentHash.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/FileStamps.h"

// The journal of a gathering: what a completed gathering made in its output
// folder, kept so that it can be undone (core/Undo.h), and what it was asked
// to do, so that it can be run again. Each output folder has a history of
// its last gatherings (up to kHistoryLength), newest first, in a file of the
// user's own folder (journalFolder()), never in the output folder.
namespace core {

// A copy as the gathering made it: its name in the output folder, which file
// it is, and what tells it unchanged since: the digest of its bytes, or,
// without one, its whole stamp (stampTellsUnchanged()).
struct JournalCopy {
    QString name;
    // Its size and last write as made; its last change too where it has no
    // digest (else 0: moving the copy aside to remove it sets it).
    platform::FileStamp id;
    std::optional<platform::ContentHash> hash;
    // The hidden name an undo moves it to before removing it, written down
    // before the move: an undo cut short (a kill, a crash, power lost) leaves
    // it there, and the next undo finds it. Empty when no undo is under way.
    QString aside = {};
    bool operator==(const JournalCopy&) const = default;
};

// A folder a gathering took shots from, as it was then.
struct RecordedFolder {
    QString path;            // absolute, as given (its links kept)
    platform::FileStamp id;  // which folder: its device and inode alone
    bool operator==(const RecordedFolder&) const = default;
};

// What a gathering was asked to do: enough to run it again.
struct RecordedRequest {
    QList<RecordedFolder> folders;  // in the order of selection
    QStringList maps;
    QString pattern;  // the file list's pattern (core/FilePatterns.h)
    bool operator==(const RecordedRequest&) const = default;
};

struct Journal {
    QString folder;                // the output folder, absolute, its links resolved
    platform::FileStamp folderId;  // which folder: its device and inode alone
    bool madeFolder = false;       // the gathering made the folder
    QDateTime finished;            // when the gathering completed; tells the records apart
    QList<JournalCopy> copies;
    RecordedRequest request;  // empty in a journal written before requests were kept
    bool undone = false;      // undone since: its copies are gone, its request stays
    bool operator==(const Journal&) const = default;
};

// The largest history written or read: some 300,000 copies. A larger file
// was not written by a gathering and is not read.
inline constexpr qint64 kJournalLimit = 64 << 20;
// How many gatherings a folder's history keeps, the newest.
inline constexpr qsizetype kHistoryLength = 20;
// A history of a folder that is gone is dropped once it has not been written
// for this long.
inline constexpr int kGoneFolderDays = 90;

// A journal that is not followed, and why.
class JournalError : public platform::Error {
public:
    JournalError(QString path, QString reason);

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }
    // "The journal FILE cannot be used: it is damaged (...)."
    QString describe() const override;
    // "its journal FILE cannot be used: it is damaged (...)", after "cannot
    // take back the last gathering into OUT: " on a command line.
    QString cause() const override;

private:
    QString path_;
    QString reason_;
};

// Where the journals are: Sorvind's state folder (platform/OwnFolders.h).
QString journalFolder();

// folder as its journal names it: absolute and its links resolved (only made
// absolute and clean when it does not exist).
QString gatheredFolder(const QString& folder);

// The text of a folder's history (newest first), and the history of a text.
// parseHistory throws JournalError (naming path) for anything a history
// written by historyBytes() cannot be, and for a copy whose name is not a
// file directly in the folder. A journal of one gathering, as written before
// histories were kept, reads as a history of one.
QByteArray historyBytes(const QList<Journal>& history);
QList<Journal> parseHistory(const QByteArray& bytes, const QString& path);

// The history of folder, newest first; empty when there is none. Throws
// JournalError for one that is not to be followed (damaged, too large,
// another user's, a link, another folder's) and platform::PlatformError when
// the folder of journals is not this user's alone.
QList<Journal> readHistory(const QString& folder);

// The newest gathering into folder not undone yet, or nothing when there is
// none. Throws as readHistory does.
std::optional<Journal> readJournal(const QString& folder);

// The folder of the newest gathering not undone yet, of every folder, or
// nothing when there is none. Throws as readHistory does.
std::optional<QString> lastGatheredFolder();

// Adds journal to its folder's history as the newest, keeping the newest
// kHistoryLength that fit in kJournalLimit; whole or not at all, open to this
// user alone. Drops the histories of folders that are gone and have not been
// written for kGoneFolderDays. Throws platform::Error.
void writeJournal(const Journal& journal);

// Puts journal in the place of the record of the same gathering (the same
// finished) in its folder's history: what is left of it after an undo that
// could not remove every copy, or, undone, the gathering undone. Throws
// platform::Error, and platform::PlatformError when the record is gone.
void rewriteJournal(const Journal& journal);

// Removes the whole history of folder: no gathering there is offered to undo
// any more. Throws platform::PlatformError.
void retireJournal(const QString& folder);

// Whether now, a copy's stamp taken once it had its name, tells that the copy
// has stood unchanged since it was made, made being its stamp before it got
// its name (while no one else could reach it), so that its whole stamp can
// stand in for a digest of its bytes. A change always moves the last change,
// which no program can set back (only the clock can); so it is enough that
// the filesystem keeps real change times, that the last write and size are
// still made's, and that getting the name moved the last change away from
// the last write: a write since would then have moved the last write too,
// even on a system whose times only move with the clock's tick. Never where
// a program can set the last change (platform::kChangeSetBySystemAlone).
bool stampTellsUnchanged(const platform::FileStamp& made, const platform::FileStamp& now);

// A copy a gathering has just made, with the digest of its source's bytes
// where it was taken beside the copy, else the path of the file it was made
// from (as the filesystem holds it), to read it from.
struct GatheredCopy {
    QString name;
    platform::FileStamp id;  // as copyIn made it, before it got its name
    QByteArray source;
    std::optional<platform::ContentHash> sourceDigest;
};

// Which copies a gathering's record keeps the digest of.
enum class RecordDigests {
    WhereNeeded,  // only those whose stamp cannot tell them unchanged
    Every,        // every one: the copies are read back and compared
};

// What a gathering made, read back while the system writes its copies out,
// and written as its journal once the gathering has completed.
class GatheringRecord {
public:
    GatheringRecord(QString out, bool madeFolder, RecordedRequest request = {},
                    RecordDigests digests = RecordDigests::Every)
        : out_(std::move(out)), madeFolder_(madeFolder), digests_(digests) {
        journal_.request = std::move(request);
    }

    // Reads every copy back for which file it is, and the digest of its bytes
    // from its source unless (RecordDigests::WhereNeeded) its stamp tells it
    // unchanged: the copies made of count planned, a part at a time
    // (placed(begin, end) gives those of planned copies begin to end), so
    // that only a part's are held at once besides the journal.
    // Throws nothing: a copy that cannot be read back leaves the gathering
    // without a journal, and write() says why.
    void look(qsizetype count,
              const std::function<QList<GatheredCopy>(qsizetype begin, qsizetype end)>& placed);

    // Each copy and the digest of its source's bytes, once look() has read
    // every one; nothing after a failure, which failure() holds.
    std::optional<QList<JournalCopy>> copies() const;
    std::exception_ptr failure() const { return failure_; }

    // Writes the journal. Returns, as the front ends tell it, that it could
    // not be written and why, or nothing.
    std::optional<platform::Failure> write() const;

private:
    // Looks at copies. Throws.
    void lookAtPart(const QList<GatheredCopy>& copies);

    QString out_;
    bool madeFolder_;
    RecordDigests digests_;
    Journal journal_;
    std::exception_ptr failure_;  // why no journal can be written
};

// The report's word on undoing the gathering into out.
QString undoHint(const QString& out);
// What the user is told when a completed gathering got no journal.
QString notUndoableText();

}  // namespace core
