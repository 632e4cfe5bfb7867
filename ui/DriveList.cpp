#include "ui/DriveList.h"
