#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

#include "platform/ContentHash.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/FileStamps.h"

// The journal of a gathering: what a completed gathering made in its output
// folder, kept so that it can be undone (core/Undo.h). Each output folder
// has one, of the last gathering into it, in a folder of the user's own
// (journalFolder()), never in the output folder; a newer gathering into the
// same folder replaces it.
namespace core {

// A copy as the gathering made it: its name in the output folder, which file
// it is and the digest of its bytes.
struct JournalCopy {
    QString name;
    platform::FileStamp id;  // its size and last write as made; no last change
    platform::ContentHash hash;
    // The hidden name an undo moves it to before removing it, written down
    // before the move: an undo cut short (a kill, a crash, power lost) leaves
    // it there, and the next undo finds it. Empty when no undo is under way.
    QString aside = {};
    bool operator==(const JournalCopy&) const = default;
};

struct Journal {
    QString folder;                // the output folder, absolute, its links resolved
    platform::FileStamp folderId;  // which folder: its device and inode alone
    bool madeFolder = false;       // the gathering made the folder
    QDateTime finished;            // when the gathering completed
    QList<JournalCopy> copies;
    bool operator==(const Journal&) const = default;
};

// The largest journal written or read: some 300,000 copies. A larger file
// was not written by a gathering and is not read.
inline constexpr qint64 kJournalLimit = 64 << 20;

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

// The text of a journal, and the journal of a text. parseJournal throws
// JournalError (naming path) for anything a journal written by
// journalBytes() cannot be, and for a copy whose name is not a file directly
// in the folder.
QByteArray journalBytes(const Journal& journal);
Journal parseJournal(const QByteArray& bytes, const QString& path);

// The journal of the last gathering into folder, or nothing when there is
// none. Throws JournalError for one that is not to be followed (damaged, too
// large, another user's, a link, another folder's) and platform::PlatformError
// when the folder of journals is not this user's alone.
std::optional<Journal> readJournal(const QString& folder);

// The folder of the newest journal, or nothing when there is none. Throws as
// readJournal does, for that journal.
std::optional<QString> lastGatheredFolder();

// Writes the journal of its folder in place of the one there was, whole or
// not at all, open to this user alone. Throws platform::Error.
void writeJournal(const Journal& journal);

// Removes the journal of folder: its gathering is undone. Throws
// platform::PlatformError.
void retireJournal(const QString& folder);

// A copy a gathering has just made, and the file it was made from (its path
// as the filesystem holds it).
struct GatheredCopy {
    QString name;
    platform::FileStamp id;
    QByteArray source;
};

// What a gathering made, read back while the system writes its copies out,
// and written as its journal once the gathering has completed.
class GatheringRecord {
public:
    GatheringRecord(QString out, bool madeFolder) : out_(std::move(out)), madeFolder_(madeFolder) {}

    // Reads every copy back for which file it is, and the digest of its bytes
    // from its source.
    // Throws nothing: a copy that cannot be read back leaves the gathering
    // without a journal, and write() says why.
    void look(const QList<GatheredCopy>& copies);

    // Writes the journal. Returns, as the front ends tell it, that it could
    // not be written and why, or nothing.
    std::optional<platform::Failure> write() const;

private:
    QString out_;
    bool madeFolder_;
    Journal journal_;
    std::exception_ptr failure_;  // why no journal can be written
};

// The report's word on undoing the gathering into out.
QString undoHint(const QString& out);
// What the user is told when a completed gathering got no journal.
QString notUndoableText();

}  // namespace core
