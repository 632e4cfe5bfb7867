#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

// Finding a window's controls the way a user meets them: by object name, and
// in the order Tab moves the focus through them.
namespace testsupport {

// Fails the running test at file and line, naming what was not found, and
// ends the test program: a test without its control could only crash further on.
[[noreturn]] void failMissingChild(const QObject* parent, const char* type, const QString& name,
                                   const char* file, int line);

// The child (at any depth) of parent whose object name is name and whose type
// is T, such as child<QPushButton>(window, "cmdRename"). A failure is
// reported at the caller's line.
template <typename T>
T* child(const QObject* parent, const QString& name, const char* file = __builtin_FILE(),
         int line = __builtin_LINE()) {
    T* found = parent->findChild<T*>(name);
    if (!found) {
        failMissingChild(parent, T::staticMetaObject.className(), name, file, line);
    }
    return found;
}

// The widgets that Tab reaches, in order, starting with first and ending
// before the focus comes back to it: those of first's window that take focus
// by Tab, the parts a control is built from (a text box's viewport) left out.
QList<QWidget*> tabChain(QWidget* first);

// The object names of widgets, in their order.
QStringList objectNames(const QList<QWidget*>& widgets);

// Each access key (the letter after "&" in a button's caption, or in a
// label's that gives the focus to a buddy) that more than one control of
// window has, as "Alt+R: cmdRename, cmdReset"; empty when every key is unique.
QStringList accessKeyClashes(const QWidget* window);

// The access keys of window's controls, by object name ("cmdExit" -> "Alt+X").
QMap<QString, QString> accessKeys(const QWidget* window);

// The row of list that is selected, or -1 when none is.
int selectedRow(const QListWidget* list);

}  // namespace testsupport
