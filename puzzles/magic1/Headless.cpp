#include "HeadlessKinds.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeMagic1Headless() { return nullptr; }
