#include "ui/FolderBrowser.h"
