#pragma once

#include "core/GatheringPlan.h"
#include "core/HashCache.h"
#include "core/ProgressView.h"
#include "platform/outputfolder/FolderFacts.h"

namespace core {

// Takes out of plan every copy whose shot is there already: the output
// folder (its entries as facts lists them) holds a file of the same map with
// the same bytes, or a copy from an earlier folder of the plan makes one. They
// go to plan.leftOut, in order; the copies left keep their numbers (renumber
// them). Sizes are compared first: only files whose size matches another's
// are read, their digests taken from cache where it knows them and kept
// there. A file that cannot be read, or changes while it is, matches
// nothing, so its shot is copied. The reading runs through view.waitFor.
// Throws platform::PlatformError when the program is asked to end meanwhile.
void leaveOutWhatIsThere(GatheringPlan& plan, const platform::FolderFacts& facts, HashCache& cache,
                         ProgressView& view);

}  // namespace core
