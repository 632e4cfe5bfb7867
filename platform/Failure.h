#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace platform {

// The icon of a message box; the values are the style numbers the program has
// always used for them (16, 48, 64).
enum class MessageStyle { Critical = 16, Exclamation = 48, Information = 64 };

// A failure as each kind of front end tells it. A window shows text, with
// details behind a button. A command line prints one line, cannot: what could
// not be done and then the real reason, without the window's advice (its
// buttons mean nothing there); then each note on a line of its own. The line
// is one sentence in the catalog, so that each language orders its words.
struct Failure {
    QString text;
    QString details;
    MessageStyle style = MessageStyle::Exclamation;
    QString cannot{};  // "cannot gather into OUT/: it is also one of the folders to ..."
    QStringList notes{};
};

// The failure of a caught exception, error: text as given; details, what
// failed (Error::describe()); on a command line cannot(why), why being the
// error's cause(); then notes. The one place where an exception is made into
// words: one that is not an Error of the programs' own (out of memory, say)
// says what its what() says, as describe() and cause() alike. Rethrows what is
// no std::exception.
Failure failureOf(const std::exception_ptr& error, QString text,
                  const std::function<QString(const QString& why)>& cannot, QStringList notes = {});

// Whether error is a stop (platform::Stopped): the work was asked to end.
bool isStop(const std::exception_ptr& error);

}  // namespace platform
