#pragma once

#include <QString>

// The file list patterns of screenshots, ";"-joined wildcards.
namespace core {

// Both types: what the main window lists after start-up, and what the command
// line takes by default.
inline const QString kBothTypesPattern = QStringLiteral("*.bmp;*.jpg");
inline const QString kBmpPattern = QStringLiteral("*.bmp");
inline const QString kJpgPattern = QStringLiteral("*.jpg");
// The main window's ".bmp and .jpg files" option: unlike the start-up pattern
// it has no dot before jpg, so it also lists names such as "harborxjpg".
inline const QString kBothTypesOptionPattern = QStringLiteral("*.bmp;*jpg");

}  // namespace core
