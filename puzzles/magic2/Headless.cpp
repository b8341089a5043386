#include "HeadlessKinds.h"
#include "Magic2Core.h"
#include "MagicHeadless.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeMagic2Headless() {
  return std::make_unique<talvo::magic::MagicHeadless<talvo::magic::Magic2Core>>();
}
