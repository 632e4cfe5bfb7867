#include "platform/ProgramIcon.h"

namespace platform {

QIcon programIcon() {
    // Built on first use, which comes after the application object exists.
    static const QIcon icon = [] {
        QIcon result;
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            result.addFile(QStringLiteral(":/sorvind/icons/sorvind-%1.png").arg(size),
                           QSize(size, size));
        }
        return result;
    }();
    return icon;
}

}  // namespace platform
