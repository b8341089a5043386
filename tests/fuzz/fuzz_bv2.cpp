// *.bv2 through magic square 2's reader, writer and search.
#include "FuzzCore.h"
#include "Magic2Core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto core = talvo::fuzz::ReadInput<talvo::magic::Magic2Core>(data, size);
  if (!core) return 0;
  FUZZ_CHECK(talvo::fuzz::RoundTrip(*core));
  talvo::fuzz::CappedSearch(*core);
  return 0;
}
