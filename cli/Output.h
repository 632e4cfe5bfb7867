#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdio>

// Everything sorvind-cli writes to standard output and standard error goes
// through here, so that a write that fails is noticed and the program's exit
// status can tell of it.
namespace cli {

// Writes bytes to stream as they are and flushes them. A write that fails (a
// full disk, a closed pipe: EPIPE once SIGPIPE is ignored, or any other error)
// is remembered for writesFailed(); the program goes on as it would.
void write(FILE* stream, const QByteArray& bytes);

// Writes text to stream as it is, line ends and all, as write() does: in the
// local 8-bit encoding to a file or a pipe (the ANSI code page on Windows), to
// a Windows console as its characters (cli/WideConsole.h).
void writeText(FILE* stream, const QString& text);

// Writes text as writeText() does, CR LF and lone CR as new lines.
void print(FILE* stream, const QString& text);

// Text printed as print() does, gathered into large writes: for many lines,
// where one write and flush each would cost more than making them. What is
// held is written once it passes a few tens of KiB, and at finish() (or when
// the printer goes); a failed write is remembered as write() remembers it.
// Nothing is held back across another stream's writes unless finish() is
// left out: call it before writing to another stream whose order matters.
class Printer {
public:
    explicit Printer(FILE* stream);
    ~Printer() { finish(); }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void print(const QString& text);
    // Adds bytes as they are written (text print() would write as those
    // bytes, with LF line ends): for lines made without a text of their own.
    void printBytes(QByteArrayView bytes);
    // Writes and flushes what is held.
    void finish();

private:
    void convertText();
    void writeOnceFull();
    void writeHeld();

    FILE* stream_;
    bool console_;      // a Windows console, which is given text, not bytes
    QString text_;      // text not converted yet, while it ends in a CR or inside a pair
    QByteArray held_;   // what is to be written
    QString heldText_;  // what is to be written, for a console
};

// Whether any write to standard output or standard error has failed.
bool writesFailed();

// Why the first failed write to standard output failed, as one line for
// standard error; "" when every write to it succeeded.
QString stdoutFailure();

}  // namespace cli
