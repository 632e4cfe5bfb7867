#pragma once

#include "core/FolderView.h"
#include "core/ProgressView.h"
#include "core/SelectionView.h"

// What the screenshot logic needs of the main window, so that it holds no
// widget code, in the roles its callers use: the folder browser and file list
// (FolderView), the progress (ProgressView), the selection's controls
// (SelectionView). The real window and the tests' window are all of them; the
// command line's window has the folders and the progress alone
// (PipelineView).
namespace core {

class MainWindowView : public PipelineView, public SelectionView {};

}  // namespace core
