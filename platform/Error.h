#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// What every error of the programs' own derives from, so that a handler
// catches by type and says what failed in the user's words through describe().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description) : std::runtime_error(description.toStdString()) {}

    // A sentence (or clause) for the user that says what failed and why.
    virtual QString describe() const = 0;

    // Why, as a clause that follows "cannot <what>: " on a command line, the
    // real reason in front; describe() without its full stop unless told.
    virtual QString cause() const {
        QString text = describe();
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
        return text;
    }
};

}  // namespace platform
