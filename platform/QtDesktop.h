#pragma once

#include "platform/Desktop.h"

namespace platform {

// QDesktopServices for the file browser, QApplication::beep, and an end that
// hides every window and quits the event loop (also when called before it runs).
class QtDesktop : public Desktop {
public:
    void openFolder(const QString& folder) override;
    void beep() override;
    void endProgram() override;
};

}  // namespace platform
