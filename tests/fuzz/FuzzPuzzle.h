#pragma once
// What the targets beyond the readers share: one input names a kind, a mode and a list of
// moves, then holds a puzzle file; the moves are the popups' own, applied through the core
// operations the popup handlers call (and refused where the popups refuse them).
//
//   byte 0: the kind (bv1, bv2, cns, grl, by its value mod 4)
//   byte 1: bit 0 edit mode, bit 1 hint mode
//   byte 2: the number of moves, 3 bytes each after it; the rest is the file.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCore.h"
#include "GrLogCore.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "NegySzinMap.h"

namespace talvo::fuzz {

enum class Kind { Magic1, Magic2, Map, Picture };

struct Move {
  uint8_t a, b, c;
};

struct PuzzleInput {
  Kind kind = Kind::Magic1;
  bool editMode = false;
  bool hintMode = false;
  std::vector<Move> moves;
  std::string file;
};

inline bool DecodeInput(const uint8_t* data, std::size_t size, PuzzleInput& in) {
  if (size < 3) return false;
  in.kind = static_cast<Kind>(data[0] % 4);
  in.editMode = data[1] & 1;
  in.hintMode = data[1] & 2;
  std::size_t at = 3;
  for (int i = 0; i < data[2] && at + 3 <= size; ++i, at += 3)
    in.moves.push_back({data[at], data[at + 1], data[at + 2]});
  in.file = Bytes(data + at, size - at);
  return true;
}

// One puzzle of the input's kind, read from its file.
struct Puzzle {
  std::unique_ptr<magic::MagicCore> magic;
  std::unique_ptr<fourcolour::TNegySzinMap> map;
  std::unique_ptr<picture::GrLogPuzzle> picture;

  PuzzleCore& Core() {
    if (magic) return *magic;
    if (map) return *map;
    return *picture;
  }

  static std::unique_ptr<Puzzle> Read(Kind kind, const std::string& file) {
    auto p = std::make_unique<Puzzle>();
    const auto* data = reinterpret_cast<const uint8_t*>(file.data());
    bool loaded = false;
    switch (kind) {
      case Kind::Magic1: loaded = (p->magic = ReadInput<magic::Magic1Core>(data, file.size())) != nullptr; break;
      case Kind::Magic2: loaded = (p->magic = ReadInput<magic::Magic2Core>(data, file.size())) != nullptr; break;
      case Kind::Map: loaded = (p->map = ReadInput<fourcolour::TNegySzinMap>(data, file.size())) != nullptr; break;
      case Kind::Picture: loaded = (p->picture = ReadInput<picture::GrLogPuzzle>(data, file.size())) != nullptr; break;
    }
    return loaded ? std::move(p) : nullptr;
  }
};

// The input decoded and its puzzle read; nullptr when there is no puzzle to work on.
inline std::unique_ptr<Puzzle> ReadPuzzleInput(const uint8_t* data, std::size_t size,
                                               PuzzleInput& in) {
  return DecodeInput(data, size, in) ? Puzzle::Read(in.kind, in.file) : nullptr;
}

// A magic square's popup on one cell: item 0 "Töröl", item d the digit d; the digit
// handler refuses a digit that breaks a rule, clears a filled cell, then places it.
inline void MagicMove(magic::MagicCore& core, const Move& m, bool editMode, bool hintMode) {
  const int n = core.Size();
  const int row = m.a % n + 1, col = m.b % n + 1, action = m.c % (n + 1);
  const magic::PopupItems items = core.PopupFor(row, col, editMode, hintMode);
  if (action == 0) {
    if (items.clearEnabled) core.ClearCell(row, col);
    return;
  }
  if (!items.digitVisible[action] || !core.Fits(row, col, action)) return;
  if (core.Cell(row, col) != 0) core.ClearCell(row, col);
  core.SetCell(row, col, action, editMode);
}

// The map's popup on one cell (0 "Töröl", 1..4 a colour, as the menu offers them), or in
// edit mode a click on a wall (action 5) with the areas rebuilt after it.
inline void MapMove(fourcolour::TNegySzinMap& map, const Move& m, bool editMode, bool hintMode) {
  const int col = m.a % map.MapCols() + 1, row = m.b % map.MapRows() + 1, action = m.c % 6;
  if (action == 5) {
    constexpr int kCell = 20;
    if (!editMode) return;
    if (map.ToggleWallAt((m.a * 7 + m.c) % (map.MapCols() * kCell),
                         (m.b * 7 + m.c / 6) % (map.MapRows() * kCell), kCell))
      map.RebuildAreas();
    return;
  }
  const fourcolour::TMapCell& cell = map.Cell(col, row);
  const bool letter = cell.Area.IsLetterLabel();
  if (action == 0) {
    if (cell.Colour != 0 && (editMode || !letter)) map.ColourArea(col, row, 0, editMode);
    return;
  }
  if (!editMode && letter) return;
  if (action == cell.Colour) return;
  if (hintMode && !map.ColourAllowed(col, row, action)) return;
  if (map.ColourAllowed(col, row, action)) map.ColourArea(col, row, action, editMode);
}

// The board grid's popup on a selection: "Megjelöl" (black, each cell tested in hint mode),
// "Töröl", "Itt nincs". Nothing is offered in edit mode.
inline void PictureMove(picture::GrLogPuzzle& p, const Move& m, bool editMode, bool hintMode) {
  if (editMode || p.BoardRows() < 1 || p.BoardCols() < 1) return;
  const int x1 = m.a % p.BoardCols(), y1 = m.b % p.BoardRows();
  const int x2 = std::min<int>(p.BoardCols() - 1, x1 + (m.c >> 2) % 4);
  const int y2 = std::min<int>(p.BoardRows() - 1, y1 + (m.c >> 4) % 4);
  const int action = m.c % 3;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      if (action == 0) {
        if (!(hintMode && p.HintRefuses(x + 1, y + 1))) p.SetWork(y + 1, x + 1, picture::CellBlack);
      } else {
        p.SetWork(y + 1, x + 1, action == 1 ? picture::CellEmpty : picture::CellNotHere);
      }
    }
}

inline void ApplyMove(Puzzle& p, const Move& m, bool editMode, bool hintMode) {
  if (p.magic) MagicMove(*p.magic, m, editMode, hintMode);
  else if (p.map) MapMove(*p.map, m, editMode, hintMode);
  else PictureMove(*p.picture, m, editMode, hintMode);
}

// The groups of black cells of a line, as a clue lists them.
inline std::vector<int> Groups(const std::vector<bool>& black) {
  std::vector<int> groups;
  int n = 0;
  for (std::size_t i = 0; i <= black.size(); ++i) {
    if (i < black.size() && black[i]) ++n;
    else if (n) groups.push_back(n), n = 0;
  }
  return groups;
}

// A clue line as the solved test reads it: the slots before the first 0.
template <class Slot>
std::vector<int> ClueUpToZero(Slot slot) {
  std::vector<int> numbers;
  for (int s = 1; s <= picture::kMaxSlots && slot(s) != 0; ++s) numbers.push_back(slot(s));
  return numbers;
}

// Whether a picture board fits its clues, computed here, not by the core.
inline bool PictureFits(const picture::GrLogPuzzle& p) {
  for (int r = 1; r <= p.BoardRows(); ++r) {
    std::vector<bool> line;
    for (int c = 1; c <= p.BoardCols(); ++c) line.push_back(p.Work(r, c) == picture::CellBlack);
    if (Groups(line) != ClueUpToZero([&](int s) { return p.RowClue(r, s); })) return false;
  }
  for (int c = 1; c <= p.BoardCols(); ++c) {
    std::vector<bool> line;
    for (int r = 1; r <= p.BoardRows(); ++r) line.push_back(p.Work(r, c) == picture::CellBlack);
    if (Groups(line) != ClueUpToZero([&](int s) { return p.ColClue(c, s); })) return false;
  }
  return true;
}

}  // namespace talvo::fuzz
