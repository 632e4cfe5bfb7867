/*
 * Makes text, paths and raw bytes readable in a message by writing awkward characters as escapes.
 * shownPath converts the separators and then relies on shownText; shownBytes works byte by byte
 * and decodes nothing. A backslash already in the input is not doubled, so the result is for
 * reading, not for turning back.
 */
#include "platform/ShownText.h"

#include <QDir>
#include <algorithm>

namespace platform {

QString shownText(const QString& text) {
    // Most paths are printable ASCII, which shows as it is: returned shared,
    // without a copy or a look at each character's category (a dry run shows
    // two paths for every file).
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return shownAsItIs(c.unicode()); })) {
        return text;
    }
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate directly followed by a low one is one character: both halves are copied
        // and ++i steps over the second.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) {
            shown += c;
            shown += text.at(++i);
        } else if (c == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (c == u'\r') {
            shown += QStringLiteral("\\r");
        } else if (c == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (c == QChar::Null) {
            shown += QStringLiteral("\\0");
        } else if (c.category() == QChar::Other_Control) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else if (c.isSurrogate()) {
            // Only a surrogate without its partner gets here.
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

QString shownPath(const QString& path) {
    return shownText(QDir::toNativeSeparators(path));
}

QString shownBytes(const QByteArray& bytes) {
    QString shown;
    for (const char b : bytes) {
        // char may be signed: through uchar, byte 0xE9 counts as 233 and gives \xe9, not a
        // negative number.
        const auto u = static_cast<uchar>(b);
        if (shownAsItIs(u)) {
            shown += QLatin1Char(b);
        } else {
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

}  // namespace platform
