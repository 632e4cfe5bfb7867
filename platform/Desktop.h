#pragma once

#include <QString>

namespace platform {

// What a program asks of the desktop besides dialogs.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens folder in the system's file browser; no shell, no command line.
    // Throws PlatformError when it cannot be opened.
    virtual void openFolder(const QString& folder) = 0;

    // The system's default sound.
    virtual void beep() = 0;

    // Ends the program: every window goes at once and the event loop stops.
    // The caller returns straight after; nothing of its handler runs on.
    virtual void endProgram() = 0;
};

}  // namespace platform
