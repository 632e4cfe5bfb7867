#pragma once

#include <QString>
#include <QStringList>

#include "platform/Titles.h"

namespace platform {

// The icon of a message box; the values are the style numbers the program has
// always used for them (16, 48, 64).
enum class MessageStyle { Critical = 16, Exclamation = 48, Information = 64 };

// What a message box tells, whatever its title and icon: a front end without
// boxes (the command line) sends errors and reports to different places.
enum class BoxKind {
    Error,        // something failed or was refused
    Report,       // the outcome of a completed run
    Information,  // anything else worth telling
};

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

// Modal boxes. The Qt implementation shows real boxes; the tests' scripted
// dialogs record every box and answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal box with one OK button. CR LF or a lone CR in text is a new line.
    // details, when not empty, is offered behind a "Show Details" button.
    virtual void messageBox(BoxKind kind, const QString& text, MessageStyle style,
                            const QString& title, const QString& details = QString()) = 0;

    // An error box under the one error title.
    void error(const QString& text, MessageStyle style = MessageStyle::Exclamation,
               const QString& details = QString()) {
        messageBox(BoxKind::Error, text, style, errorTitle(), details);
    }

    // An error box of the failure; a front end without boxes tells it in its
    // own words.
    virtual void failure(const Failure& failure) {
        messageBox(BoxKind::Error, failure.text, failure.style, errorTitle(), failure.details);
    }

    // A modal one-line text prompt starting with defaultAnswer. Returns the text
    // entered, or "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultAnswer = QString()) = 0;

    // A modal question with Yes and No buttons (No the default, and what
    // closing the box answers). Returns whether Yes was chosen. unasked is
    // what a front end that cannot ask tells when it answers No by itself.
    virtual bool question(const QString& text, const QString& title,
                          const Failure& unasked = {}) = 0;
};

}  // namespace platform
