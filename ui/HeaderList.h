#pragma once

#include <QListWidget>

namespace ui {

// A list box whose row 0 is a header (lstDirs, lstMaps). An entry removed
// leaves no row selected (QListWidget would select the next one), so that a
// second Delete cannot take the next entry unasked; the next Down or Up then
// goes on from where the removed entry stood, not from the top.
class HeaderList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    void removeRowKeepingPlace(int row);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int gap_ = -1;  // the row the last removed entry stood at, while nothing is selected since
};

}  // namespace ui
