#pragma once

#include <QString>

#include "platform/PlatformError.h"

// Texts that both halves of the run pipeline show.
namespace core::messages {

// The run's one error text for a failure after its checks began.
QString runError();

// The output folder at path could not be made, and why.
QString folderNotMade(const QString& path, const platform::PlatformError& error, bool inTheWay);

}  // namespace core::messages
