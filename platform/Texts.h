#pragma once

#include <QCoreApplication>

namespace platform {

// The texts of platform/ for Qt's translation, under one context:
// Texts::tr("..."). Names of operations and fixed reasons that a
// PlatformError carries are marked with QT_TRANSLATE_NOOP("platform", ...)
// where they are written and translated when the error is shown.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(platform)
};

}  // namespace platform
