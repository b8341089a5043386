#pragma once
// The check's engine as it was before restarts and symmetry breaking (plain depth-first,
// one fixed order), kept only to be measured side by side with the current one.

#include "MagicCheck.h"
#include "MapCheck.h"

namespace bench {

talvo::check::CheckResult CheckMagicDepthFirst(const talvo::check::MagicInput& input,
                                               const talvo::check::CheckControl& control);
talvo::check::CheckResult CheckMapDepthFirst(const talvo::check::MapInput& input,
                                             const talvo::check::CheckControl& control);

}  // namespace bench
