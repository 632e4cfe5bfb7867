#pragma once

#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "platform/Dialogs.h"

namespace cli {

// Message boxes as text: reports and other news go to standard output, every
// error to standard error as a command-line program says it,
// "sorvind-cli: cannot ...: reason", followed by its notes. Input boxes are
// never asked for on the command line and answer "", as a Cancel would.
class ConsoleDialogs : public platform::Dialogs {
public:
    explicit ConsoleDialogs(ProgressLine& progress) : progress_(progress) {}

    void messageBox(platform::BoxKind kind, const QString& text, platform::MessageStyle style,
                    const QString& title, const QString& details = QString()) override;
    void failure(const platform::Failure& failure) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultAnswer = QString()) override;
    // The one question a gathering asks, whether to number on after the shots the
    // output folder holds, is answered by --continue. Without it the gathering is
    // refused, and standard error says why and what --continue would do.
    bool question(const QString& text, const QString& title,
                  const platform::Failure& unasked = {}) override;

    bool numberOn = false;

private:
    ProgressLine& progress_;
};

}  // namespace cli
