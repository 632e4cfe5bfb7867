/*
 * Picks, from a refusal's reason alone, how its ready-made failure text reaches the user through
 * the dialogs, if at all.
 */
#include "core/Refusal.h"

namespace core {

void showRefusal(const Refusal& refusal, platform::Dialogs& dialogs) {
    switch (refusal.reason) {
        case Refusal::Reason::AlreadyThere:
            dialogs.messageBox(platform::BoxKind::Information, refusal.failure.text,
                               refusal.failure.style, platform::kProgramCaption,
                               refusal.failure.details);
            return;
        case Refusal::Reason::Declined:
        case Refusal::Reason::Interrupted:
            return;
        // Reasons without their own case, such as NoMaps or Plan, land here, so a newly added one
        // shows as a failure.
        default:
            dialogs.failure(refusal.failure);
    }
}

}  // namespace core
