#pragma once

#include <QString>

namespace platform {

// text with every CR LF and every lone CR made a LF: the programs write their
// texts with CR LF line ends, and Qt's widgets and a terminal both take LF.
inline QString withLfLineEnds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace platform
