#include "HeadlessKinds.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakePictureHeadless() { return nullptr; }
