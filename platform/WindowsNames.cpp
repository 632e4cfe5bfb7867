/*
 * Checks names against fixed rules and words the first objection found. whyWindowsRefusesPath cuts
 * a path at both kinds of separator, passes over the parts that are not names, and asks
 * whyWindowsRefusesName about the others. The reasons lack a subject, so the part is quoted in
 * front of them.
 */
#include "platform/WindowsNames.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/Texts.h"

namespace platform {

std::optional<QString> whyWindowsRefusesName(const QString& name) {
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c)) {
            // A control character is named by its code: a tab becomes U+0009.
            const QString shown = c.unicode() < 32
                                      ? QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0'))
                                      : QString(c);
            return Texts::tr("holds %1, which Windows does not allow in a name").arg(shown);
        }
    }
    if (name.endsWith(u'.') || name.endsWith(u' ')) {
        return Texts::tr("ends in a dot or a space, which Windows drops from a name");
    }
    // The device names stand for the device with any extension, and with
    // blanks before it ("nul .txt").
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // The whole name must fit: "con.tar.gz" matches, "console" and "COM10" do not. An empty name
    // passes every test.
    if (device.match(name).hasMatch()) {
        return Texts::tr("is the name of a device on Windows");
    }
    return std::nullopt;
}

std::optional<QString> whyWindowsRefusesPath(const QString& path) {
    QStringList parts = path.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    qsizetype first = 0;
    if (path.startsWith(QStringLiteral("\\\\")) || path.startsWith(QStringLiteral("//"))) {
        // For "\\srv\pub\a" checking starts at "a"; with nothing after the share the loop does not
        // run.
        first = 4;  // "", "", server, share
    } else if (!parts.isEmpty() && parts.first().size() == 2 && parts.first().at(1) == u':' &&
               parts.first().at(0).isLetter()) {
        // Otherwise the colon of "C:" would be refused.
        first = 1;  // the drive
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // Doubled or trailing separators give empty parts; "." and ".." would fail the final-dot
        // rule.
        if (part.isEmpty() || part == u"." || part == u"..") {
            continue;
        }
        if (const std::optional<QString> why = whyWindowsRefusesName(part)) {
            return QStringLiteral("\"%1\" %2").arg(part, *why);
        }
    }
    return std::nullopt;
}

}  // namespace platform
