#include "ui/ProgressBar.h"
