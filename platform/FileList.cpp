#include "platform/FileList.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/FileOps.h"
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

char16_t lowered(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// The case-folded sort key of an ASCII name (folding is then lowering A-Z,
// and bytes order as the UTF-16 units do): its first 16 characters packed
// into two integers, most significant first, that order as the characters
// do, zeros after a shorter name. Most names differ within them, so the sort
// (a fifth of reading a large folder when it compared strings) compares two
// integers and moves 24 bytes at each step.
struct AsciiKey {
    quint64 head[2];
    int index;
};
constexpr qsizetype kHeadLength = 16;

// Compares the case-folded characters of a and b from the 17th on.
int compareTails(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = kHeadLength; k < n; ++k) {
        const char16_t x = lowered(a.at(k).unicode());
        const char16_t y = lowered(b.at(k).unicode());
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The keys of names when every name is ASCII.
bool asciiKeys(const QStringList& names, std::vector<AsciiKey>& keyed) {
    keyed.reserve(static_cast<size_t>(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        AsciiKey key{{0, 0}, i};
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char16_t c = name.at(k).unicode();
            if (c >= 0x80) {
                return false;
            }
            if (k < kHeadLength) {
                key.head[k / 8] |= quint64(lowered(c)) << (8 * (7 - k % 8));
            }
        }
        keyed.push_back(key);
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
    DIR* dir = ::opendir(pathBytes(path_).constData());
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
            const QString name = pathText(entry->d_name);
            if (matching(name)) {
                // Bytes the encoding cannot read become replacement characters:
                // keep those names' bytes to open the files by.
                if (name.contains(QChar::ReplacementCharacter) &&
                    pathBytes(name) != entry->d_name) {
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
    if (held != raw_.cend()) {
        return *held;
    }
    // An ASCII name is its bytes in every encoding the systems use, made
    // without the room for three bytes a character that encoding takes: a
    // gathering's plan keeps these bytes for every file it copies.
    const QString& name = entries_.at(i);
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        return name.toLatin1();
    }
    return pathBytes(name);
}

void FileList::read() {
    entries_.clear();
    raw_.clear();
    QHash<int, QByteArray> raw;
    const QStringList names = readNames(raw);

    std::vector<AsciiKey> ascii;
    if (asciiKeys(names, ascii)) {
        std::sort(ascii.begin(), ascii.end(), [&](const AsciiKey& a, const AsciiKey& b) {
            if (a.head[0] != b.head[0]) {
                return a.head[0] < b.head[0];
            }
            if (a.head[1] != b.head[1]) {
                return a.head[1] < b.head[1];
            }
            const QString& x = names.at(a.index);
            const QString& y = names.at(b.index);
            const int c = compareTails(x, y);
            return c != 0 ? c < 0 : x < y;
        });
        entries_.reserve(names.size());
        for (const AsciiKey& key : ascii) {
            entries_.append(names.at(key.index));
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
