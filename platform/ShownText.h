#pragma once

#include <QByteArray>
#include <QString>

// Text from outside (a file's lines, a name's bytes) made safe to put in a
// message: nothing in it can cut, break or hide a line of the box.
namespace platform {

// text with control characters (NUL included) and lone surrogates written as
// escapes (\n, \t, \0, \x1b, \ud800).
QString shownText(const QString& text);

// path as the user's system writes it ("\\" between folders on Windows),
// made safe as shownText makes text.
QString shownPath(const QString& path);

// bytes with printable ASCII as it is and every other byte as \xNN.
QString shownBytes(const QByteArray& bytes);

}  // namespace platform
