#include "platform/ProgramIcon.h"
