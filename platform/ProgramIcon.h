#pragma once

#include <QIcon>

namespace platform {

// The icon both programs carry on every window.
QIcon programIcon();

}  // namespace platform
