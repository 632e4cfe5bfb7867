#include "platform/FileList.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Folders.h"
#include "platform/PlatformError.h"

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#endif

namespace platform {

namespace {
QStringList split(const QString& patterns) {
    return patterns.split(u';', Qt::SkipEmptyParts);
}

#ifdef Q_OS_LINUX
// The tails of the patterns when each is a star and a literal tail ("*.jpg",
// what the window uses), so that a folder is matched with endsWith: the
// regular expressions took about 15% of reading a large folder. nullopt when a
// pattern has another shape.
std::optional<QStringList> literalTails(const QString& patterns) {
    QStringList tails;
    for (const QString& p : split(patterns)) {
        const QStringView tail = QStringView(p).mid(1);
        if (!p.startsWith(u'*') || tail.contains(u'*') || tail.contains(u'?') ||
            tail.contains(u'[') || tail.contains(u'\\')) {
            return std::nullopt;
        }
        tails.append(tail.toString());
    }
    return tails;
}
#endif

// Case-folded sort keys as bytes when every name is ASCII (folding is then
// lowering A-Z, and bytes order as the UTF-16 units do). A std::string of up to
// 15 characters is stored inline, so the sort (about a sixth of reading a
// large folder) touches little memory beside its array.
bool asciiKeys(const QStringList& names, std::vector<std::pair<std::string, int>>& keyed) {
    keyed.reserve(static_cast<size_t>(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        std::string key(static_cast<size_t>(name.size()), '\0');
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char16_t c = name.at(k).unicode();
            if (c >= 0x80) {
                return false;
            }
            key[size_t(k)] = static_cast<char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
        }
        keyed.emplace_back(std::move(key), i);
    }
    return true;
}
}  // namespace

FileList::FileList() = default;

void FileList::setPath(const QString& folder) {
    path_ = folder;
    read();
}

void FileList::setPattern(const QString& patterns) {
    pattern_ = patterns;
    filters_.clear();
    for (const QString& p : split(patterns)) {
        filters_.append(QRegularExpression::fromWildcard(p, Qt::CaseInsensitive));
    }
    if (path_.isEmpty()) {
        return;
    }
    try {
        read();
    } catch (const PlatformError&) {
        // The list is already empty.
    }
}

void FileList::refresh() {
    read();
}

bool FileList::matches(const QString& name) const {
    return std::any_of(filters_.cbegin(), filters_.cend(),
                       [&](const QRegularExpression& re) { return re.match(name).hasMatch(); });
}

#ifdef Q_OS_LINUX
// readdir rather than QDir::entryList: entryList builds a QFileInfo for every
// entry, which makes reading 100,000 files about half again as slow as this;
// d_type gives the type of most entries without a stat.
QStringList FileList::readNames(QHash<int, QByteArray>& raw) const {
    const auto fail = [this](int error) {
        throw PlatformError::ofSystem(QStringLiteral(QT_TRANSLATE_NOOP("platform", "List folder")),
                                      {path_}, error);
    };
    if (path_.isEmpty()) {
        fail(ENOENT);
    }
    DIR* dir = ::opendir(QFile::encodeName(path_).constData());
    if (dir == nullptr) {
        fail(errno);
    }
    const std::optional<QStringList> tails = literalTails(pattern_);
    const auto matching = [&](const QString& name) {
        if (!tails) {
            return matches(name);
        }
        return std::any_of(tails->cbegin(), tails->cend(), [&](const QString& tail) {
            return name.endsWith(tail, Qt::CaseInsensitive);
        });
    };
    QStringList names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            file = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (file) {
            const QString name = QFile::decodeName(entry->d_name);
            if (matching(name)) {
                // Bytes the encoding cannot read become replacement characters:
                // keep those names' bytes to open the files by.
                if (name.contains(QChar::ReplacementCharacter) &&
                    QFile::encodeName(name) != entry->d_name) {
                    raw.insert(int(names.size()), QByteArray(entry->d_name));
                }
                names.append(name);
            }
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        fail(error);
    }
    return names;
}
#else
QStringList FileList::readNames(QHash<int, QByteArray>&) const {
    requireOpenableFolder(path_, QStringLiteral(QT_TRANSLATE_NOOP("platform", "List folder")));
    return QDir(path_).entryList(split(pattern_), QDir::Files | QDir::Hidden, QDir::Unsorted);
}
#endif

QByteArray FileList::entryBytes(int i) const {
    const auto held = raw_.constFind(i);
    return held != raw_.cend() ? *held : QFile::encodeName(entries_.at(i));
}

void FileList::read() {
    entries_.clear();
    raw_.clear();
    QHash<int, QByteArray> raw;
    const QStringList names = readNames(raw);

    std::vector<std::pair<std::string, int>> ascii;
    if (asciiKeys(names, ascii)) {
        std::sort(ascii.begin(), ascii.end(), [&](const auto& a, const auto& b) {
            const int c = a.first.compare(b.first);
            return c != 0 ? c < 0 : names.at(a.second) < names.at(b.second);
        });
        entries_.reserve(names.size());
        for (const auto& [key, i] : ascii) {
            entries_.append(names.at(i));
        }
        return;
    }

    // Sorting on case-folded keys made once per name is about twice as fast on
    // 100,000 names as a case-insensitive compare at every step.
    // Names that only decoding made equal are ordered by their bytes.
    std::vector<std::tuple<QString, QString, QByteArray>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        keyed.emplace_back(names.at(i).toCaseFolded(), names.at(i), raw.value(i));
    }
    std::sort(keyed.begin(), keyed.end());
    entries_.reserve(names.size());
    for (auto& [key, name, bytes] : keyed) {
        if (!bytes.isEmpty()) {
            raw_.insert(int(entries_.size()), bytes);
        }
        entries_.append(std::move(name));
    }
}

}  // namespace platform
