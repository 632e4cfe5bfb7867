#pragma once

#include <QString>

class QCoreApplication;

namespace platform {

// The command line of a program with a window, which has no options of its
// own besides --help, --help-all and --version.
//
// Before the QApplication is made: when the command line asks for one of
// those, or when no display can be had (Display.h), selects Qt's offscreen
// platform, so that the command line is answered without a display. Returns
// why no window can be shown ("" when one can): the program says so and ends
// once the command line is answered. When the arguments name a platform of
// their own that has no display, says so on standard error and ends the
// program with status 1 here, as Qt would abort on it.
QString answerTextOptionsWithoutDisplay(int argc, char* argv[]);
// After: answers those options (status 0), or refuses an unknown one on
// standard error (status 2), and then ends the program; returns when there is
// nothing to answer.
void processCommandLine(const QCoreApplication& app, const QString& description);

}  // namespace platform
