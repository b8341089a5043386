#pragma once
// The four puzzle kinds as the solve tool runs them, without any window.

#include <memory>

#include "HeadlessPuzzle.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeMagic1Headless();
std::unique_ptr<talvo::HeadlessPuzzle> MakeMagic2Headless();
std::unique_ptr<talvo::HeadlessPuzzle> MakeFourColourHeadless();
std::unique_ptr<talvo::HeadlessPuzzle> MakePictureHeadless();
