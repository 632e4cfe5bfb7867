#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// What a program wrote to its standard output or standard error, as text with
// LF line ends, so that a test states each text once. On Windows the C runtime
// writes every LF of text as CR LF: there each line end must be a CR LF, and a
// LF without its CR is kept as "<LF without CR>", so that the comparison shows
// it.
inline QString consoleText(const QByteArray& bytes) {
    QString text = QString::fromLocal8Bit(bytes);
#ifdef Q_OS_WIN
    QString lines;
    lines.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue;  // its LF follows
        }
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r')) {
            lines += QStringLiteral("<LF without CR>");
        }
        lines += text.at(i);
    }
    text = lines;
#endif
    return text;
}

}  // namespace testsupport
