#pragma once

#include <QStringView>
#include <cstdio>

// Text for a console that takes characters rather than bytes. A Windows
// console shows bytes in its OEM code page, which is neither the ANSI code
// page Qt's local 8-bit encoding writes nor able to show every name; it takes
// UTF-16 whole. A terminal elsewhere takes the locale's bytes, so these are
// only ever used on Windows.
namespace cli {

// Whether stream writes to a console (on Windows: GetConsoleMode accepts its
// handle); false for a file or a pipe, and on every other system.
bool isConsole(FILE* stream);

// Writes text to the console of stream, which isConsole() accepted, as it is:
// no line ends changed. False when the console refused it.
bool writeConsole(FILE* stream, QStringView text);

}  // namespace cli
