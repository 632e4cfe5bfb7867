#pragma once

#include <QString>

namespace platform {

// The icon of a message box; the values are the classic style numbers.
enum class MessageStyle { Critical = 16, Exclamation = 48, Information = 64 };

// Modal boxes. The Qt implementation shows real boxes; tests use
// ScriptedDialogs, which records every box and answers from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal box with one OK button. CR LF or a lone CR in text is a new line.
    // details, when not empty, is offered behind a "Show Details" button.
    virtual void messageBox(const QString& text, MessageStyle style, const QString& title,
                            const QString& details = QString()) = 0;

    // A modal one-line text prompt starting with defaultAnswer. Returns the text
    // entered, or "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultAnswer = QString()) = 0;

    // A modal question with Yes and No buttons (No the default, and what
    // closing the box answers). Returns whether Yes was chosen.
    virtual bool question(const QString& text, const QString& title) = 0;
};

}  // namespace platform
