#include "core/ScreenshotName.h"
