#include "cli/ProgressLine.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define SORVIND_ISATTY(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define SORVIND_ISATTY(f) isatty(fileno(f))
#endif

namespace cli {

namespace {
constexpr int kBarWidth = 40;
constexpr int kLineWidth = kBarWidth + 24;  // the bar, the percentage and the count
constexpr qint64 kRedrawMs = 100;
}  // namespace

ProgressLine::ProgressLine() : enabled_(SORVIND_ISATTY(stderr) != 0) {}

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
    const double fraction = std::clamp(value / max, 0.0, 1.0);
    const int filled = static_cast<int>(fraction * kBarWidth);
    QByteArray line = "\r[";
    line += QByteArray(filled, '#');
    line += QByteArray(kBarWidth - filled, '-');
    line += "] ";
    line += QByteArray::number(static_cast<int>(fraction * 100)).rightJustified(3, ' ');
    line += "%  ";
    line += QByteArray::number(static_cast<qint64>(value));
    line += '/';
    line += QByteArray::number(static_cast<qint64>(max));
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    shown_ = true;
    sinceDraw_.start();
}

void ProgressLine::stop() {
    if (shown_) {
        const QByteArray blank = '\r' + QByteArray(kLineWidth, ' ') + '\r';
        std::fputs(blank.constData(), stderr);
        std::fflush(stderr);
        shown_ = false;
    }
    enabled_ = false;
}

}  // namespace cli
