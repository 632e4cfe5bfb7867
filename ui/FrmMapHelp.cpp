#include "ui/FrmMapHelp.h"
