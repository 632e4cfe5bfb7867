#include "core/HeadlessWindow.h"
