#pragma once

#include <QCoreApplication>

namespace core {

// The texts of core/ for Qt's translation, under one context: Texts::tr("...").
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(core)
};

}  // namespace core
