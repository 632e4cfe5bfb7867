#include "cli/ConsoleDialogs.h"

namespace cli {

void ConsoleDialogs::messageBox(platform::BoxKind kind, const QString& text, platform::MessageStyle,
                                const QString& title, const QString& details) {
    // A box ends the run's output: no bar is drawn after it.
    progress_.stop();
    if (kind != platform::BoxKind::Error) {
        print(stdout, text + u'\n');
        return;
    }
    QString message = QStringLiteral("sorvind-cli: ") + title + u'\n' + text + u'\n';
    if (!details.isEmpty()) {
        message += QStringLiteral("Details: ") + details + u'\n';
    }
    print(stderr, message);
}

bool ConsoleDialogs::question(const QString& text, const QString&) {
    if (numberOn) {
        return true;
    }
    progress_.stop();
    print(stderr, QStringLiteral("sorvind-cli: ") + text +
                      QStringLiteral("\nsorvind-cli: not numbering on without --continue; nothing "
                                     "was copied.\n"));
    return false;
}

QString ConsoleDialogs::inputBox(const QString&, const QString&, const QString&) {
    return QString();
}

}  // namespace cli
