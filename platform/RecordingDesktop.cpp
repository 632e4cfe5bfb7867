#include "platform/RecordingDesktop.h"
