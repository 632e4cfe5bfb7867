/*
 * Answers dialog calls without a user: each call builds a Box, appends it to one shared list, runs
 * onShow if set and returns. Input boxes and questions draw on separate queues, so the order of
 * answers matters only within each queue.
 */
#include "tests/support/ScriptedDialogs.h"

namespace testsupport {

using platform::MessageStyle;

void ScriptedDialogs::messageBox(platform::BoxKind kind, const QString& text, MessageStyle style,
                                 const QString& title, const QString& details) {
    Box box{Box::Message, text, title, style, details, QString(), kind};
    boxes_.append(box);
    // The callback gets the local box, not the stored one, so its argument stays valid even if it
    // calls clear().
    if (onShow) {
        onShow(box);
    }
}

void ScriptedDialogs::failure(const platform::Failure& failure) {
    // The values follow the order of Box's fields; a field added in the middle shifts them.
    Box box{Box::Message,    failure.text, platform::errorTitle(),   failure.style,
            failure.details, QString(),    platform::BoxKind::Error, failure.cannot,
            failure.notes};
    boxes_.append(box);
    if (onShow) {
        onShow(box);
    }
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultAnswer) {
    Box box{Box::Input, prompt, title, MessageStyle::Information, QString(), defaultAnswer};
    boxes_.append(box);
    if (onShow) {
        onShow(box);
    }
    // Taken after onShow, so the callback can still queue the answer to this very box.
    return answers_.isEmpty() ? QString() : answers_.takeFirst();
}

bool ScriptedDialogs::question(const QString& text, const QString& title,
                               const platform::Failure&) {
    Box box{Box::Question, text, title, MessageStyle::Information, QString(), QString()};
    boxes_.append(box);
    if (onShow) {
        onShow(box);
    }
    return !questionAnswers_.isEmpty() && questionAnswers_.takeFirst();
}

QList<ScriptedDialogs::Box> ScriptedDialogs::messages() const {
    QList<Box> result;
    for (const Box& box : boxes_) {
        if (box.kind == Box::Message) {
            result.append(box);
        }
    }
    return result;
}

}  // namespace testsupport
