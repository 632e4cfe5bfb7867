#include "ui/FrmMapNames.h"
