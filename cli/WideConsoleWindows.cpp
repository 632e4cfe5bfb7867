#include "cli/WideConsole.h"

#include <io.h>
#include <windows.h>

#include <algorithm>

namespace cli {

namespace {

HANDLE handleOf(FILE* stream) {
    const int fd = _fileno(stream);
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

bool isConsole(FILE* stream) {
    DWORD mode = 0;
    const HANDLE handle = handleOf(stream);
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool writeConsole(FILE* stream, QStringView text) {
    // What the C library holds for the stream goes first, to keep the order.
    std::fflush(stream);
    const HANDLE handle = handleOf(stream);
    // In pieces, as older consoles refuse one write past 64 KiB; never between
    // the two halves of a pair.
    constexpr qsizetype kPiece = 8192;
    while (!text.isEmpty()) {
        qsizetype size = std::min(text.size(), kPiece);
        if (size < text.size() && text.at(size - 1).isHighSurrogate()) {
            --size;
        }
        DWORD written = 0;
        if (!WriteConsoleW(handle, text.data(), static_cast<DWORD>(size), &written, nullptr) ||
            written == 0) {
            return false;
        }
        text = text.sliced(written);
    }
    return true;
}

}  // namespace cli
