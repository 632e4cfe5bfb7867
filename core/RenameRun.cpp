#include "core/RenameRun.h"
