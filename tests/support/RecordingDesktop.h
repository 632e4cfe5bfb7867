#pragma once

#include <QStringList>

#include "platform/Desktop.h"

namespace testsupport {

// A Desktop for tests: records what was asked and does
// nothing visible. openFolder fails when failOpen is set.
class RecordingDesktop : public platform::Desktop {
public:
    void openFolder(const QString& folder) override;
    void beep() override { ++beeps; }
    void endProgram() override { ++ends; }

    QStringList openedFolders;
    int beeps = 0;
    int ends = 0;
    bool failOpen = false;
};

}  // namespace testsupport
