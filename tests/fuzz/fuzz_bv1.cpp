// *.bv1 through magic square 1's reader, writer and search.
#include "FuzzMagic.h"
#include "Magic1Core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return talvo::fuzz::FuzzMagic<talvo::magic::Magic1Core>(data, size);
}
