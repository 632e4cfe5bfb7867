#pragma once

#include <QString>

namespace core {

// The main window's controls of the selection (core/Selection.h): the path
// box, the list of selected folders, the screenshot count, the Set mapnames
// button and the output path box. Only a window has them.
class SelectionView {
public:
    virtual ~SelectionView() = default;

    // The path box (txtPath).
    virtual QString pathText() const = 0;

    // The list of selected directories (lstDirs). Row 0 is the header.
    virtual int dirRowCount() const = 0;
    virtual QString dirRow(int row) const = 0;
    virtual void appendDirRow(const QString& text) = 0;
    virtual void removeDirRow(int row) = 0;
    virtual int selectedDirRow() const = 0;  // -1 when no row is selected

    // The screenshot count label (lblNumberShots), the Set mapnames button
    // (cmdMaps) and the output path box (txtOutPath).
    virtual void setShotsLabel(const QString& text) = 0;
    virtual void setMapsEnabled(bool enabled) = 0;
    virtual void setOutPathText(const QString& text) = 0;
};

}  // namespace core
