#pragma once

#include <QCoreApplication>

namespace cli {

// The texts of sorvind-cli for Qt's translation, under one context:
// Texts::tr("..."). Option names, values and the placeholders of --help
// (NAMES, OUT, DIR) stay as they are: they are what the user types.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(cli)
};

}  // namespace cli
