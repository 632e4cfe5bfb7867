/*
 * Gives tests a window's controls as plain values to compare: the Tab order, the mnemonics in
 * captions, the selected list row. tabChain() yields widgets that objectNames() turns into
 * strings, and accessKeyClashes() inverts the map that accessKeys() builds.
 */
#include "tests/support/Widgets.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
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
    // The focus chain is a ring, so the condition comes last: checked first, widget == first would
    // end the walk before it began.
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

QMap<QString, QString> accessKeys(const QWidget* window) {
    QMap<QString, QString> keys;
    const auto add = [&](const QWidget* control, const QString& caption) {
        // "E&xit" gives Alt+X; a caption without a mnemonic, or with "&&" for a plain ampersand,
        // gives an empty sequence.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) {
            keys.insert(control->objectName(), key.toString(QKeySequence::PortableText));
        }
    };
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        add(button, button->text());
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy()) {
            add(label, label->text());
        }
    }
    return keys;
}

QStringList accessKeyClashes(const QWidget* window) {
    QMap<QString, QStringList> byKey;
    const QMap<QString, QString> keys = accessKeys(window);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        // With cmdRename and cmdReset both on Alt+R, the list under Alt+R grows to two names, in
        // name order because keys is sorted.
        byKey[it.value()].append(it.key());
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1) {
            clashes.append(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")));
        }
    }
    return clashes;
}

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // With several rows selected, the first item that selectedItems() lists decides.
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace testsupport
