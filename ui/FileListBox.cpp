#include "ui/FileListBox.h"
