#include "SolveKinds.h"

#include <algorithm>
#include <cctype>

#include "HeadlessKinds.h"

std::unique_ptr<talvo::HeadlessPuzzle> MakeHeadlessFor(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (name.find(".GRL") != std::string::npos) return MakePictureHeadless();
  if (name.find(".BV1") != std::string::npos) return MakeMagic1Headless();
  if (name.find(".BV2") != std::string::npos) return MakeMagic2Headless();
  if (name.find(".CNS") != std::string::npos) return MakeFourColourHeadless();
  return nullptr;
}
