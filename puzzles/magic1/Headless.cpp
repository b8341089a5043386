#include "HeadlessKinds.h"
#include "Magic1Core.h"
#include "MagicHeadless.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeMagic1Headless() {
  return std::make_unique<talvo::magic::MagicHeadless<talvo::magic::Magic1Core>>();
}
