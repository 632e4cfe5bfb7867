#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace platform {

// The files of one folder whose names match one of a set of ";"-joined
// wildcard patterns ("*" is any run of characters; letter case ignored),
// hidden files included, sorted by name ignoring case (ties by exact name).
// Entries stay as read until the path is set again or refresh() is called.
class FileList {
public:
    FileList();

    // Reads folder at once, even when it is the folder already shown. Throws
    // PlatformError when the folder cannot be read; the list is then empty.
    void setPath(const QString& folder);
    const QString& path() const { return path_; }

    // Changes the patterns and re-reads the current folder (if any). Never throws:
    // a folder that can no longer be read gives an empty list.
    void setPattern(const QString& patterns);
    const QString& pattern() const { return pattern_; }

    // Re-reads the current folder. Throws PlatformError when it cannot be read.
    void refresh();

    int count() const { return static_cast<int>(entries_.size()); }
    // Entry i, 0 <= i < count(): a file name without its folder. A name that
    // is not valid in the system's encoding shows replacement characters.
    const QString& entry(int i) const { return entries_.at(i); }
    // Entry i as the filesystem holds it, the bytes to open it by.
    QByteArray entryBytes(int i) const;
    const QStringList& entries() const { return entries_; }

    // Whether name matches one of the current patterns.
    bool matches(const QString& name) const;

private:
    void read();
    // The names of the files of path_ that match, in the order read; raw gets
    // the bytes of those (by index) that the system's encoding cannot show.
    QStringList readNames(QHash<int, QByteArray>& raw) const;

    QString path_;
    QString pattern_;
    QList<QRegularExpression> filters_;  // pattern_ compiled, for matches()
    QStringList entries_;
    QHash<int, QByteArray> raw_;  // entries_'s names that decoding changed, as held
};

}  // namespace platform
