#pragma once

#include "platform/Dialogs.h"

namespace platform {

// Real boxes: QMessageBox with one OK button, QInputDialog for text. Each box
// is parented to the application's active window and carries the program icon.
class QtDialogs : public Dialogs {
public:
    void messageBox(BoxKind kind, const QString& text, MessageStyle style, const QString& title,
                    const QString& details = QString()) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultAnswer = QString()) override;
    bool question(const QString& text, const QString& title,
                  const platform::Failure& unasked = {}) override;
};

}  // namespace platform
