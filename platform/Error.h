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
};

}  // namespace platform
