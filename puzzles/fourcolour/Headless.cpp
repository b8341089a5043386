#include "HeadlessKinds.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeFourColourHeadless() { return nullptr; }
