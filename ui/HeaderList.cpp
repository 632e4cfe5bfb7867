#include "ui/HeaderList.h"

#include <utility>

namespace ui {

void HeaderList::removeRowKeepingPlace(int row) {
    delete takeItem(row);
    clearSelection();
    setCurrentRow(-1);
    gap_ = row;
}

QModelIndex HeaderList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int gap = std::exchange(gap_, -1);
    if (gap >= 0 && selectedItems().isEmpty()) {
        // Down to the entry that moved up into the gap, Up to the one above it.
        if (action == MoveDown && gap < count()) {
            return model()->index(gap, 0);
        }
        if (action == MoveUp) {
            return model()->index(gap - 1, 0);
        }
    }
    return QListWidget::moveCursor(action, modifiers);
}

}  // namespace ui
