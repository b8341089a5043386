#pragma once
// The picture check as it was before its own solver: one Gecode regular constraint per line,
// plain depth-first search by accumulated failure count. Kept only to be measured side by
// side with the current one.

#include "PictureCheck.h"

namespace bench {

talvo::check::CheckResult CheckPictureGecode(const talvo::check::PictureInput& input,
                                             const talvo::check::CheckControl& control);

}  // namespace bench
