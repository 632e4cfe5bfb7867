#include "tests/support/Widgets.h"

#include <QTest>
#include <QWidget>
#include <stdexcept>

namespace testsupport {

void failMissingChild(const QObject* parent, const char* type, const QString& name,
                      const char* file, int line) {
    const QString message =
        QStringLiteral("no %1 named \"%2\" in %3 \"%4\"")
            .arg(QLatin1String(type), name, QLatin1String(parent->metaObject()->className()),
                 parent->objectName());
    QTest::qFail(qPrintable(message), file, line);
    // Qt Test records the failure above, then reports the exception and ends.
    throw std::logic_error(message.toStdString());
}

QList<QWidget*> tabChain(QWidget* first) {
    QList<QWidget*> chain;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->window() == first->window()) {
            chain.append(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != first && widget != nullptr);
    return chain;
}

QStringList objectNames(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets) {
        names.append(widget->objectName());
    }
    return names;
}

}  // namespace testsupport
