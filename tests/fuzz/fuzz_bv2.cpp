// *.bv2 through magic square 2's reader, writer and search.
#include "FuzzMagic.h"
#include "Magic2Core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return talvo::fuzz::FuzzMagic<talvo::magic::Magic2Core>(data, size);
}
