#include "cli/Output.h"

#include <atomic>
#include <cerrno>

#include "cli/Texts.h"
#include "cli/WideConsole.h"
#include "platform/LineEnds.h"

namespace cli {

namespace {

// The system's error number of the first failed write to each stream, 0 while
// none failed; atomic, so that a write from any thread is noted safely.
std::atomic<int> stdoutError{0};
std::atomic<int> stderrError{0};

void noteFailure(FILE* stream, int error) {
    int none = 0;
    if (stream == stdout) {
        stdoutError.compare_exchange_strong(none, error);
    } else if (stream == stderr) {
        stderrError.compare_exchange_strong(none, error);
    }
}

}  // namespace

void write(FILE* stream, const QByteArray& bytes) {
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    const bool written =
        std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
    if (!written) {
        noteFailure(stream, errno != 0 ? errno : EIO);
    }
}

void writeText(FILE* stream, const QString& text) {
    if (!isConsole(stream)) {
        write(stream, text.toLocal8Bit());
    } else if (!writeConsole(stream, text)) {
        noteFailure(stream, EIO);
    }
}

void print(FILE* stream, const QString& text) {
    writeText(stream, platform::withLfLineEnds(text));
}

Printer::Printer(FILE* stream) : stream_(stream), console_(isConsole(stream)) {}

void Printer::print(const QString& text) {
    // Text is converted in whole pieces: never between a CR and what follows
    // it (a CR LF is one line end) nor inside a surrogate pair.
    text_ += text;
    if (!text_.isEmpty() && !text_.endsWith(u'\r') && !text_.back().isHighSurrogate()) {
        convertText();
    }
    writeOnceFull();
}

void Printer::printBytes(QByteArrayView bytes) {
    convertText();
    if (console_) {
        heldText_ += QString::fromLocal8Bit(bytes);
    } else {
        held_ += bytes;
    }
    writeOnceFull();
}

void Printer::convertText() {
    if (!text_.isEmpty()) {
        if (console_) {
            heldText_ += platform::withLfLineEnds(text_);
        } else {
            held_ += platform::withLfLineEnds(text_).toLocal8Bit();
        }
        text_.resize(0);
    }
}

void Printer::writeOnceFull() {
    constexpr qsizetype kPiece = 32 * 1024;
    if (held_.size() >= kPiece || heldText_.size() >= kPiece) {
        writeHeld();
    }
}

void Printer::writeHeld() {
    if (!held_.isEmpty()) {
        cli::write(stream_, held_);
        held_.resize(0);  // keeps its room for the next piece
    }
    if (!heldText_.isEmpty()) {
        cli::writeText(stream_, heldText_);
        heldText_.resize(0);
    }
}

void Printer::finish() {
    convertText();
    writeHeld();
}

bool writesFailed() {
    return stdoutError.load() != 0 || stderrError.load() != 0;
}

QString stdoutFailure() {
    const int error = stdoutError.load();
    return error == 0
               ? QString()
               : QStringLiteral("sorvind-cli: ") +
                     Texts::tr("cannot write to standard output: %1").arg(qt_error_string(error)) +
                     u'\n';
}

}  // namespace cli
