#include "core/Selection.h"
