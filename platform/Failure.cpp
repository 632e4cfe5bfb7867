/*
 * Turns a caught exception into a front end's words, and tells a requested stop from a failure, by
 * rethrowing it so that its type picks the handler.
 */
#include "platform/Failure.h"

#include "platform/PlatformError.h"

namespace platform {

Failure failureOf(const std::exception_ptr& error, QString text,
                  const std::function<QString(const QString& why)>& cannot, QStringList notes) {
    QString described;
    QString cause;
    // Error comes before its base std::exception, or what() would replace describe() and cause().
    // error must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        described = e.describe();
        cause = e.cause();
    } catch (const std::exception& e) {
        described = QString::fromLocal8Bit(e.what());
        cause = described;
    }
    return {std::move(text), described, MessageStyle::Exclamation, cannot(cause), std::move(notes)};
}

bool isStop(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Stopped&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace platform
