#pragma once
// The reviser core (package reader, discovery, applier) behind the flow's
// IFlowCore, with the applier state it keeps for the run.

#include "reviser/MainFlow.h"

#include <memory>

namespace lingua::reviser {

std::unique_ptr<IFlowCore> MakeReviserCore();

} // namespace lingua::reviser
