#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace platform {

// The one exception every failing platform operation throws: which operation,
// on which path(s), and the reason the system gave.
class PlatformError : public std::runtime_error {
public:
    PlatformError(QString operation, QStringList paths, QString reason);

    const QString& operation() const { return operation_; }
    const QStringList& paths() const { return paths_; }
    const QString& reason() const { return reason_; }

    // "Copy file failed: /a/x.jpg -> /b/x.jpg: File exists"
    QString describe() const;

private:
    QString operation_;
    QStringList paths_;
    QString reason_;
};

}  // namespace platform
