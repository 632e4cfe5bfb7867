#pragma once

#include "platform/Desktop.h"

namespace cli {

// The desktop of a program without windows: the report names the output
// folder instead of opening it, there is no sound to make, and the program
// ends by returning from main.
class ConsoleDesktop : public platform::Desktop {
public:
    void openFolder(const QString&) override {}
    void beep() override {}
    void endProgram() override {}
};

}  // namespace cli
