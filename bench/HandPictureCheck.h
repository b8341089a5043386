#pragma once
// The hand-written line solver (automata by bit sets, a trail, probing at every node, a
// portfolio of three orders) the picture check had before its Gecode model, for the
// benchmark only.

#include "PictureCheck.h"

namespace bench {

talvo::check::CheckResult CheckPictureHand(const talvo::check::PictureInput& input,
                                           const talvo::check::CheckControl& control = {});

}  // namespace bench
