#pragma once

#include <QString>

#include "platform/Texts.h"

namespace platform {

// The program's caption: the main window's title at rest, the title of its
// questions and the application's name. A name, the same in every language.
inline const QString kProgramCaption = QStringLiteral("Sorvind");

// The title of every error box.
inline QString errorTitle() {
    return Texts::tr("Error!");
}

}  // namespace platform
