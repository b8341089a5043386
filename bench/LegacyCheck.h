#pragma once
// The map check's engine as it was before clauses and symmetry breaking (Gecode's plain
// depth-first search, one fixed order), kept only to be measured side by side with the
// current one. The magic squares' old search is CheckMagic's MagicSearch::DepthFirst.

#include "MapCheck.h"

namespace bench {

talvo::check::CheckResult CheckMapDepthFirst(const talvo::check::MapInput& input,
                                             const talvo::check::CheckControl& control);

}  // namespace bench
