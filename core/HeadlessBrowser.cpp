#include "core/HeadlessBrowser.h"

#include <QDir>
#include <QFileInfo>

#include "core/FilePatterns.h"
#include "platform/Folders.h"
#include "platform/PlatformError.h"
#include "platform/Workers.h"

namespace core {

HeadlessBrowser::HeadlessBrowser() {
    files_.setPattern(kBothTypesPattern);
}

namespace {

// A folder as the window's browser reports it: absolute, the system's
// separators.
QString browserForm(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

}  // namespace

bool HeadlessBrowser::moveTo(const QString& path) {
    fresh_.forget();
    platform::requireOpenableFolder(path,
                                    QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")));
    const QString shown = browserForm(path);
    if (shown == path_) {
        return false;
    }
    path_ = shown;
    due_ = Due::Nothing;
    if (const auto kept = kept_.find(path_);
        kept != kept_.end() && kept->pattern() == files_.pattern()) {
        // Taken once: a third visit reads the folder as it is then.
        files_ = std::move(*kept);
        kept_.erase(kept);
    } else if (const auto ahead = ahead_.find(path_);
               ahead != ahead_.end() && ahead->pattern() == files_.pattern()) {
        // Read for this move, and kept for the next as a reading of its own.
        files_ = std::move(*ahead);
        ahead_.erase(ahead);
        kept_.insert(path_, files_);
    } else if (once_) {
        due_ = Due::Move;
    } else {
        try {
            files_.setPath(path_);
        } catch (const platform::PlatformError&) {
            // Listed but not readable: the file list stays empty, and the
            // next pointing of it there reads again.
            return true;
        }
    }
    fresh_.listedByMove(path_);
    return true;
}

void HeadlessBrowser::readAhead(const QStringList& paths) {
    if (!once_) {
        return;
    }
    QStringList folders;
    for (const QString& path : paths) {
        const QString shown = browserForm(path);
        if (!folders.contains(shown) && !kept_.contains(shown) && !ahead_.contains(shown)) {
            folders.append(shown);
        }
    }
    std::vector<platform::FileList> lists(size_t(folders.size()));
    std::vector<char> read(size_t(folders.size()), 0);  // a byte each: written side by side
    for (platform::FileList& list : lists) {
        list.setPattern(files_.pattern());
    }
    const auto readRange = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            try {
                lists[size_t(i)].setPath(folders.at(i));
                read[size_t(i)] = 1;
            } catch (const platform::PlatformError&) {
                // Its move reads it again, and says why it cannot.
            }
        }
    };
#ifdef Q_OS_LINUX
    platform::sideBySide(folders.size(), 1, readRange);
#else
    // Elsewhere the file list reads through QDir, which crashed under Wine
    // with two folders listed at once: read in turn, as the moves would.
    readRange(0, folders.size());
#endif
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (read[size_t(i)] != 0) {
            ahead_.insert(folders.at(i), std::move(lists[size_t(i)]));
        }
    }
}

void HeadlessBrowser::setListPath(const QString& path) {
    if (fresh_.reuse(path)) {
        return;
    }
    if (once_) {
        listPath_ = path;
        due_ = Due::List;
        return;
    }
    due_ = Due::Nothing;
    files_.setPath(path);
}

void HeadlessBrowser::refresh() {
    fresh_.forget();
    if (once_) {
        // A list pointed elsewhere and not read yet is read fresh as it is.
        kept_.remove(due_ == Due::List ? listPath_ : files_.path());
        ahead_.remove(due_ == Due::List ? listPath_ : files_.path());
        if (due_ != Due::List) {
            due_ = Due::Refresh;
        }
        return;
    }
    kept_.remove(files_.path());
    due_ = Due::Nothing;
    files_.refresh();
}

void HeadlessBrowser::readWhatIsDue() const {
    const Due due = due_;
    due_ = Due::Nothing;
    try {
        if (due == Due::Move) {
            files_.setPath(path_);
            kept_.insert(path_, files_);
        } else if (due == Due::List) {
            files_.setPath(listPath_);
        } else if (due == Due::Refresh) {
            files_.refresh();
        }
    } catch (const platform::PlatformError&) {
        // Not readable: the file list stays empty.
    }
}

}  // namespace core
