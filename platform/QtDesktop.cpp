#include "platform/QtDesktop.h"
