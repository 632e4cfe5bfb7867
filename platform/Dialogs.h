#pragma once

#include <QString>
#include <QStringList>

#include "platform/Failure.h"
#include "platform/Titles.h"

namespace platform {

// What a message box tells, whatever its title and icon: a front end without
// boxes (the command line) sends errors and reports to different places.
enum class BoxKind {
    Error,        // something failed or was refused
    Report,       // the outcome of a completed run
    Information,  // anything else worth telling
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
