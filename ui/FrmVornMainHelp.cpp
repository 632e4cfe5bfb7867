#include "ui/FrmVornMainHelp.h"
