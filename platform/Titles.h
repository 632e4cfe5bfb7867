#pragma once

#include <QString>

namespace platform {

// The program's caption: the main window's title at rest, the title of its
// questions and the application's name.
inline const QString kProgramCaption = QStringLiteral("Sorvind");

// The title of every error box.
inline const QString kErrorTitle = QStringLiteral("Error!");

}  // namespace platform
