#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

namespace testsupport {

// A Dialogs for tests: records every box shown and answers input boxes from a
// queue of preset answers ("" once the queue is empty, as a Cancel would).
class ScriptedDialogs : public platform::Dialogs {
public:
    struct Box {
        enum Kind { Message, Input, Question } kind;
        QString text;  // message or question text, or the input box's prompt
        QString title;
        platform::MessageStyle style = platform::MessageStyle::Information;  // message boxes only
        QString details;                                                     // message boxes only
        QString defaultAnswer;                                               // input boxes only
        platform::BoxKind what = platform::BoxKind::Information;             // message boxes only
        // A failure as a command line tells it (platform::Failure).
        QString cannot{};
        QStringList notes{};
    };

    void messageBox(platform::BoxKind kind, const QString& text, platform::MessageStyle style,
                    const QString& title, const QString& details = QString()) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultAnswer = QString()) override;
    void failure(const platform::Failure& failure) override;
    bool question(const QString& text, const QString& title,
                  const platform::Failure& unasked = {}) override;

    // Answers for the next input boxes, in order.
    void queueAnswer(const QString& answer) { answers_.append(answer); }
    // Answers for the next questions, in order (No once the queue is empty).
    void queueQuestionAnswer(bool yes) { questionAnswers_.append(yes); }

    // Called inside every box before it returns, as the user would act while
    // it is open (tests use it to look at the windows at that moment).
    std::function<void(const Box&)> onShow;

    const QList<Box>& boxes() const { return boxes_; }
    QList<Box> messages() const;  // message boxes only, in order
    void clear() { boxes_.clear(); }

private:
    QList<Box> boxes_;
    QStringList answers_;
    QList<bool> questionAnswers_;
};

}  // namespace testsupport
