#pragma once

#include <QString>
#include <QStringList>
#include <utility>

#include "platform/Error.h"

namespace platform {

// The system's words for an errno value.
QString systemReason(int error);

// The one exception every failing platform operation throws: which operation,
// on which path(s), the reason the system gave, and its error number, so that a
// caller tells one kind of failure from another by code(), never by its text.
class PlatformError : public Error {
public:
    PlatformError(QString operation, QStringList paths, QString reason, int code = 0);

    // The operation and the reason in the user's language: a name or a fixed
    // reason marked for translation (QT_TRANSLATE_NOOP("platform", ...)) is
    // translated, any other text (the system's words) is as given.
    QString operation() const;
    const QStringList& paths() const { return paths_; }
    QString reason() const;
    // The system's error number (an errno value) behind the failure; 0 where
    // the reason is the program's own.
    int code() const { return code_; }

    // "Copy file failed: /a/x.jpg -> /b/x.jpg: File exists"
    QString describe() const override;

    // The cause given by withCause(), else as describe() says it.
    QString cause() const override { return cause_.isEmpty() ? describe() : cause_; }
    // The same error told on a command line as cause, where the operation's
    // name would read as noise ("it is also one of the folders given").
    PlatformError& withCause(QString cause) {
        cause_ = std::move(cause);
        return *this;
    }

    // The error of a system call that set errno to error.
    static PlatformError ofSystem(QString operation, QStringList paths, int error);

private:
    QString operation_;
    QStringList paths_;
    QString reason_;
    QString cause_;
    int code_ = 0;
};

// The work was asked to end while an operation ran or waited: a signal noted
// by an InterruptScope, or a stop (platform/Interrupt.h). No failure of its
// own: whoever catches it ends the work as interrupted, telling no reason.
// Told with the reason "Interrupted", should it be shown at all.
class Stopped : public PlatformError {
public:
    Stopped(QString operation, QStringList paths);
};

}  // namespace platform
