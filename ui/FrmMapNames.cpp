#include "ui/FrmMapNames.h"

namespace ui {

FrmMapNames::FrmMapNames(FrmVorn& /*main*/) {}
FrmMapNames::~FrmMapNames() = default;

}  // namespace ui
