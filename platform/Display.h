#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace platform {

// Why no window can be shown, as one clause for standard error, or "" when one
// can. Only where windows go through X11 or Wayland can the display be
// missing: the platform Qt would load (a -platform argument, else
// QT_QPA_PLATFORM, else its default) is xcb, which needs DISPLAY, or Wayland,
// which needs WAYLAND_DISPLAY, and the variable is not set. Any other platform
// (offscreen, say) and every other system give "". A program checks before it
// makes its QApplication, which would otherwise abort.
QString whyNoDisplay(const QStringList& arguments, const QProcessEnvironment& environment);

// The same for this process's own arguments and environment.
QString whyNoDisplay(int argc, char* argv[]);

// The arguments as Qt reads them.
QStringList argumentsOf(int argc, char* argv[]);

}  // namespace platform
