#pragma once

#include "cli/Output.h"
#include "core/GatheringPlan.h"

namespace cli {

// The dry run's plan: each chosen shot in order, "SOURCE -> COPY" for its
// copy or why it is left out (GatheringPlan::shown), a line each.
void printPlan(const core::GatheringPlan& plan, Printer& printer);

}  // namespace cli
