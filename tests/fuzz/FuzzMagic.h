#pragma once
// Both magic squares: the reader the window uses, the writer, the same board read back,
// and Auto's search from the first cell, capped.

#include <cstring>

#include "FuzzSupport.h"
#include "MagicCore.h"
#include "TextReader.h"

namespace talvo::fuzz {

template <class Core>
int FuzzMagic(const uint8_t* data, std::size_t size) {
  Core core;
  TextReader in(Bytes(data, size));
  if (core.Read(in) != magic::LoadError::None) return 0;

  const std::string written = core.SaveText();
  Core again;
  TextReader back(written);
  FUZZ_CHECK(again.Read(back) == magic::LoadError::None);
  FUZZ_CHECK(again.Size() == core.Size());
  FUZZ_CHECK(std::memcmp(again.Board, core.Board, sizeof core.Board) == 0);
  FUZZ_CHECK(again.SaveText() == written);

  core.Restart();
  bool stop = false;
  CappedSteps hook(stop);
  core.SolveFrom(1, hook, stop);
  core.CheckSolved();
  return 0;
}

}  // namespace talvo::fuzz
