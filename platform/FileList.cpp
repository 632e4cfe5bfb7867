#include "platform/FileList.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "platform/PlatformError.h"

namespace platform {

namespace {
bool lessIgnoringCase(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}
}  // namespace

FileList::FileList() = default;

void FileList::setPath(const QString& folder) {
    path_ = folder;
    entries_.clear();
    read();
}

void FileList::setPattern(const QString& patterns) {
    pattern_ = patterns;
    if (path_.isEmpty()) {
        return;
    }
    try {
        read();
    } catch (const PlatformError&) {
        entries_.clear();
    }
}

void FileList::refresh() {
    entries_.clear();
    read();
}

bool FileList::matches(const QString& name) const {
    return QDir::match(pattern_.split(u';', Qt::SkipEmptyParts), name);
}

void FileList::read() {
    QDir dir(path_);
    if (!dir.exists() || !QFileInfo(path_).isReadable()) {
        throw PlatformError(QStringLiteral("List folder"), {path_},
                            dir.exists() ? QStringLiteral("Permission denied")
                                         : QStringLiteral("No such folder"));
    }
    dir.setNameFilters(pattern_.split(u';', Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Unsorted);
    entries_ = dir.entryList();
    std::sort(entries_.begin(), entries_.end(), lessIgnoringCase);
}

}  // namespace platform
