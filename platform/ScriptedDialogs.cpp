#include "platform/ScriptedDialogs.h"
