// Compiled with core's flags by the core_has_no_widgets test, which passes
// only when this fails for want of the widget header: core sees Qt Core alone.
#include <QWidget>

#include "core/ScreenshotName.h"

int widgetProbe() {
    return static_cast<int>(sizeof(QWidget));
}
