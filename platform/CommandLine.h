#pragma once

#include <QString>

class QCoreApplication;

namespace platform {

// The command line of a program with a window, which has no options of its
// own besides --help, --help-all and --version.
//
// Before the QApplication is made: when the command line asks for one of
// those, selects Qt's offscreen platform, so that the answer needs no display.
void answerTextOptionsWithoutDisplay(int argc, char* argv[]);
// After: answers those options, or refuses an unknown one, and then ends the
// program; returns when there is nothing to answer.
void processCommandLine(const QCoreApplication& app, const QString& description);

}  // namespace platform
