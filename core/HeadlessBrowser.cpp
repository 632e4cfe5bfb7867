#include "core/HeadlessBrowser.h"

#include <QDir>
#include <QFileInfo>

#include "core/FilePatterns.h"
#include "platform/Folders.h"
#include "platform/PlatformError.h"

namespace core {

HeadlessBrowser::HeadlessBrowser() {
    files_.setPattern(kBothTypesPattern);
}

bool HeadlessBrowser::moveTo(const QString& path) {
    fresh_.forget();
    platform::requireOpenableFolder(path,
                                    QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")));
    // As the window's browser reports a folder: the system's separators.
    const QString shown =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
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
