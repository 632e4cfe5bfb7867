#include "cli/ConsoleDialogs.h"

#include "cli/Texts.h"
#include "platform/LineEnds.h"

namespace cli {

namespace {

const QString kProgram = QStringLiteral("sorvind-cli: ");

// Lines of a box's text, each ending in a new line; blank lines between
// paragraphs are left out, as a terminal needs none.
QString lines(const QString& text) {
    QString result;
    for (const QString& line : platform::withLfLineEnds(text).split(u'\n', Qt::SkipEmptyParts)) {
        result += line + u'\n';
    }
    return result;
}

// A failure in a command line's words; one without them as its box reads.
QString told(const platform::Failure& failure) {
    if (failure.cannot.isEmpty()) {
        return kProgram + lines(failure.text) + lines(failure.details);
    }
    return kProgram + failure.cannot + u'\n' + lines(failure.notes.join(u'\n'));
}

}  // namespace

void ConsoleDialogs::messageBox(platform::BoxKind kind, const QString& text, platform::MessageStyle,
                                const QString&, const QString& details) {
    // A box ends the gathering's output: no bar is drawn after it.
    progress_.stop();
    if (kind != platform::BoxKind::Error) {
        print(stdout, text + u'\n');
        return;
    }
    print(stderr, kProgram + lines(text) + lines(details));
}

void ConsoleDialogs::failure(const platform::Failure& failure) {
    progress_.stop();
    print(stderr, told(failure));
}

bool ConsoleDialogs::question(const QString& text, const QString&,
                              const platform::Failure& unasked) {
    if (numberOn) {
        return true;
    }
    progress_.stop();
    print(stderr, (unasked.cannot.isEmpty() ? kProgram + lines(text) : told(unasked)) +
                      Texts::tr("Give --continue to number them on.") + u'\n');
    return false;
}

QString ConsoleDialogs::inputBox(const QString&, const QString&, const QString&) {
    return QString();
}

}  // namespace cli
