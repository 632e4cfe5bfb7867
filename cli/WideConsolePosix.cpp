/*
 * Answers no for every stream, so writeText() sends local 8-bit bytes.
 */
#include "cli/WideConsole.h"

namespace cli {

bool isConsole(FILE*) {
    return false;
}

bool writeConsole(FILE*, QStringView) {
    return false;
}

}  // namespace cli
