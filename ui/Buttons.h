#pragma once

#include <QPushButton>
#include <QWidget>

namespace ui {

// Enter presses the focused button of window, as Space does (Qt does so by
// itself only in dialogs).
inline void enterPressesButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(true);
    }
}

}  // namespace ui
