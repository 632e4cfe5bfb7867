/*
 * Builds the error that carries an operation, its paths and a reason, and words it for the user.
 * The parts are stored untranslated, and the accessors translate them when asked. compose makes
 * the full sentence, both for the base class at construction and for describe() later.
 */
#include "platform/PlatformError.h"

#include <system_error>

#include "platform/ShownText.h"
#include "platform/Texts.h"

namespace platform {

namespace {
QString translated(const QString& text) {
    return Texts::tr(text.toUtf8().constData());
}

// With no paths or an empty reason, that part is left out along with its separator.
QString compose(const QString& operation, const QStringList& paths, const QString& reason) {
    QString text = Texts::tr("%1 failed").arg(translated(operation));
    // A name's control characters as escapes: no name cuts a line or reaches
    // a terminal raw. Each path in the system's form, whatever form it was
    // asked in.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        text += (i == 0 ? QStringLiteral(": ") : QStringLiteral(" -> ")) + shownPath(paths.at(i));
    }
    if (!reason.isEmpty()) {
        text += QStringLiteral(": ") + translated(reason);
    }
    return text;
}
}  // namespace

// The base class is initialised before the members, so compose reads the arguments before they are
// moved from.
PlatformError::PlatformError(QString operation, QStringList paths, QString reason, int code)
    : Error(compose(operation, paths, reason)),
      operation_(std::move(operation)),
      paths_(std::move(paths)),
      reason_(std::move(reason)),
      code_(code) {}

QString PlatformError::operation() const {
    return translated(operation_);
}

QString PlatformError::reason() const {
    return translated(reason_);
}

QString PlatformError::describe() const {
    return compose(operation_, paths_, reason_);
}

QString systemReason(int error) {
    // Takes the number as an argument and does not read errno, so later calls cannot change which
    // error is told.
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

PlatformError PlatformError::ofSystem(QString operation, QStringList paths, int error) {
    return PlatformError(std::move(operation), std::move(paths), systemReason(error), error);
}

// Leaves code() at 0, so a caller tells a stop from other failures by the type.
Stopped::Stopped(QString operation, QStringList paths)
    : PlatformError(std::move(operation), std::move(paths),
                    QStringLiteral(QT_TRANSLATE_NOOP("platform", "Interrupted"))) {}

}  // namespace platform
