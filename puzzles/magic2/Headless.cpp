#include "HeadlessKinds.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeMagic2Headless() { return nullptr; }
