#include "cli/ProgressLine.h"

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
// MinGW's C++ library defines it already.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#define SORVIND_ISATTY(f) _isatty(_fileno(f))
#else
#include <sys/ioctl.h>
#include <unistd.h>
#define SORVIND_ISATTY(f) isatty(fileno(f))
#endif

#include "cli/Output.h"

namespace cli {

namespace {

constexpr qint64 kRedrawMs = 100;
constexpr int kFallbackWidth = 80;
constexpr int kShortestBar = 10;  // below this the bar says nothing: numbers only

// The width of the terminal on standard error, asked anew at every redraw.
int terminalWidth() {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) &&
        info.srWindow.Right > info.srWindow.Left) {
        return info.srWindow.Right - info.srWindow.Left + 1;
    }
#else
    winsize size{};
    if (ioctl(fileno(stderr), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    return kFallbackWidth;
}

}  // namespace

ProgressLine::ProgressLine() : enabled_(SORVIND_ISATTY(stderr) != 0) {}

QByteArray ProgressLine::text(double value, double max, int width) {
    const double fraction = max > 0 ? std::clamp(value / max, 0.0, 1.0) : 0.0;
    QByteArray numbers =
        QByteArray::number(static_cast<int>(fraction * 100)).rightJustified(3, ' ');
    numbers += "%  ";
    // The count as wide as the total, so the bar keeps its length as it grows.
    const QByteArray total = QByteArray::number(static_cast<qint64>(max));
    numbers += QByteArray::number(static_cast<qint64>(value)).rightJustified(total.size(), ' ');
    numbers += '/' + total;

    const int room = std::max(width - 1, 0);  // the last column would wrap the cursor
    const int bar = room - static_cast<int>(numbers.size()) - 3;  // "[", "] "
    if (bar < kShortestBar) {
        return numbers.left(room);
    }
    const int filled = static_cast<int>(fraction * bar);
    return '[' + QByteArray(filled, '#') + QByteArray(bar - filled, '-') + "] " + numbers;
}

void ProgressLine::update(double value, double max) {
    if (!enabled_ || max <= 0) {
        return;
    }
    // A redraw per copied file would cost more than the copies of small files.
    if (shown_ && value < max && sinceDraw_.elapsed() < kRedrawMs) {
        return;
    }
    draw(value, max);
}

void ProgressLine::draw(double value, double max) {
    const int width = terminalWidth();
    drawLine(QString::fromLatin1(text(value, max, width)), width);
}

void ProgressLine::say(const QString& text) {
    if (enabled_) {
        drawLine(text, terminalWidth());
    }
}

void ProgressLine::drawLine(const QString& text, int width) {
    // Padded to the width, so nothing of a longer line drawn before remains.
    const QString line = u'\r' + text.left(width - 1).leftJustified(width - 1, u' ');
    writeText(stderr, line);
    shown_ = true;
    sinceDraw_.start();
}

void ProgressLine::stop() {
    if (shown_) {
        const QByteArray blank = '\r' + QByteArray(terminalWidth() - 1, ' ') + '\r';
        write(stderr, blank);
        shown_ = false;
    }
    enabled_ = false;
}

}  // namespace cli
