#pragma once

#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "platform/Dialogs.h"

namespace cli {

// Message boxes as text: reports and other news go to standard output, every
// error (and its details) to standard error. Input boxes are never asked for
// on the command line and answer "", as a Cancel would.
class ConsoleDialogs : public platform::Dialogs {
public:
    explicit ConsoleDialogs(ProgressLine& progress) : progress_(progress) {}

    void messageBox(platform::BoxKind kind, const QString& text, platform::MessageStyle style,
                    const QString& title, const QString& details = QString()) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultAnswer = QString()) override;
    // The one question a run asks, whether to number on after the shots the
    // output folder holds, is answered by --continue. Without it the question
    // goes to standard error with the answer No.
    bool question(const QString& text, const QString& title) override;

    bool numberOn = false;

private:
    ProgressLine& progress_;
};

}  // namespace cli
