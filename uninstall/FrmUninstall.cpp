#include "uninstall/FrmUninstall.h"
