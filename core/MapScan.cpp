#include "core/MapScan.h"
