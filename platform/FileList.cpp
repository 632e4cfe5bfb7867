#include "platform/FileList.h"
