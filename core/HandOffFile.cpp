#include "core/HandOffFile.h"
