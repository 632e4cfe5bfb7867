#include "ui/FrmVorn.h"
