#pragma once

#include <QByteArray>
#include <QString>

// Text from outside (a file's lines, a name's bytes) made safe to put in a
// message: nothing in it can cut, break or hide a line of the box.
namespace platform {

// A character every shown form leaves as it is: printable ASCII. Text made
// only of these is shown unchanged, which lets a caller write it as bytes.
constexpr bool shownAsItIs(char16_t c) {
    return c >= 0x20 && c < 0x7f;
}

// text with control characters (NUL included) and lone surrogates written as
// escapes (\n, \t, \0, \x1b, \ud800).
QString shownText(const QString& text);

// path as the user's system writes it ("\\" between folders on Windows),
// made safe as shownText makes text.
QString shownPath(const QString& path);

// bytes with printable ASCII as it is and every other byte as \xNN.
QString shownBytes(const QByteArray& bytes);

}  // namespace platform
