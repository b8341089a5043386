#pragma once
// The four-colour map without any window: the 34 x 34 grid of labelled cells with its blank
// outer ring, the area rules, the walls of the editor, the *.cns reader and writer and the
// colouring search. Labels are raw code page 1250 bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "PuzzleCore.h"
#include "StepHook.h"

// An area label. Labels read from a file hold at most 3 characters; the numbers the program
// gives its own areas can reach 1024, so a fourth character keeps areas past 999 apart in
// memory (such a map cannot be saved). Unused characters are always zero, so two labels are
// equal exactly when their bytes are.
struct TAreaLabel {
  uint8_t Length = 0;
  char Chars[4] = {0, 0, 0, 0};

  static TAreaLabel FromText(std::string_view text);  // cut to 3 characters
  static TAreaLabel FromNumber(int n);                // the decimal number, up to 4 digits
  static TAreaLabel Letter(int colour);               // "A".."D" for colour 1..4

  bool Empty() const { return Length == 0; }
  // First character an uppercase A..D: a given area for the menus and ColourArea.
  bool IsLetterLabel() const { return Length > 0 && Chars[0] >= 'A' && Chars[0] <= 'D'; }
  // Exactly "A", "B", "C" or "D": the colours Restart keeps.
  bool IsExactLetter() const { return Length == 1 && Chars[0] >= 'A' && Chars[0] <= 'D'; }
  std::string Text() const { return std::string(Chars, Length); }

  friend bool operator==(const TAreaLabel& a, const TAreaLabel& b) {
    return a.Length == b.Length && std::memcmp(a.Chars, b.Chars, 4) == 0;
  }
  friend bool operator==(const TAreaLabel& a, std::string_view text) {
    return std::string_view(a.Chars, a.Length) == text;
  }
};

struct TMapCell {
  uint8_t Colour = 0;  // 0 none, 1 red, 2 green, 3 blue, 4 yellow
  TAreaLabel Area;
  bool WallRight = false;
  bool WallLeft = false;
  bool WallTop = false;
  bool WallBottom = false;
};

constexpr int kGridSize = 34;
constexpr int kMaxMapSide = 32;
constexpr int kMaxCells = kMaxMapSide * kMaxMapSide;

enum class MapLoadResult { Ok, NotFound, BadStructure, BadSize };

// The reader's detail text for a rejected file (empty for Ok and NotFound).
const char* MapLoadDetail(MapLoadResult result);

class TNegySzinMap {
public:
  TNegySzinMap() = default;
  TNegySzinMap(const TNegySzinMap&) = default;
  TNegySzinMap& operator=(const TNegySzinMap&) = default;

  int32_t MapCols = 1;
  int32_t MapRows = 1;
  // [row][column], both 0..33; the map is rows 1..MapRows, columns 1..MapCols.
  TMapCell Grid[kGridSize][kGridSize];

  TMapCell& Cell(int col, int row) { return Grid[row][col]; }
  const TMapCell& Cell(int col, int row) const { return Grid[row][col]; }
  bool Inside(int col, int row) const {
    return col >= 1 && col <= MapCols && row >= 1 && row <= MapRows;
  }
  bool SizeValid() const {
    return MapCols >= 1 && MapCols <= kMaxMapSide && MapRows >= 1 && MapRows <= kMaxMapSide;
  }

  void ClearGrid();

  // --- areas and colours ---
  bool ColourAllowed(int col, int row, int colour) const;
  // In edit mode a letter-labelled cell floods its wall-bounded region instead.
  void ColourArea(int col, int row, int colour, bool editMode);
  void FloodColour(int col, int row, int colour);
  bool AllCellsColoured() const;
  // Clears every colour but those of cells labelled exactly "A".."D".
  void ResetColours();

  // --- walls ---
  void DeriveWalls();
  void RebuildAreas();
  // Labels the region around (col, row) that is still unlabelled; the cell itself is
  // labelled by the caller.
  void FloodArea(int col, int row, const TAreaLabel& label);
  void FloodArea(int col, int row, int number) { FloodArea(col, row, TAreaLabel::FromNumber(number)); }
  // The wall click at a point inside the picture (cell size `cellSize`): toggles the side of
  // the cell the point's triangle names and gives the neighbour's facing flag the same value.
  // False when the point lies outside the map. The caller rebuilds the areas.
  bool ToggleWallAt(int x, int y, int cellSize);

  // --- file ---
  void ParseMapRow(int row, std::string_view line);
  // Reads a whole file's bytes; the map changes only when the result is Ok.
  MapLoadResult ReadMap(const std::string& bytes);
  // Opens and reads a file; NotFound (file cannot be opened) clears the grid and keeps
  // the sizes, which is how a new map starts.
  MapLoadResult LoadFile(const std::string& path);
  // The file contents for the current labels (CR LF line ends).
  std::string WriteMap() const;
  // True when some label is too long for the file (numbered areas past 999).
  bool HasUnwritableLabel() const;

  // --- the search ---
  // Colours every uncoloured area by backtracking, colours 1..4 in order, cell by cell in
  // row-major order. hook.Step() follows every placement.
  void Solve(talvo::StepHook& hook, bool& stopRequested, bool editMode) {
    SolveFrom(1, hook, stopRequested, editMode);
  }
  // The same search from cell number k (row-major, from 1); k past the last cell is a
  // complete map.
  void SolveFrom(int k, talvo::StepHook& hook, bool& stopRequested, bool editMode);

  // The board as text: one line a row, '1'..'4' or '.' a cell.
  std::string BoardLine(int row) const;

private:
  // Tables the search builds once: labels do not change while it runs (the window refuses
  // edits then), so areas become small integers and each area knows its cells and the
  // cells of other areas that touch it.
  struct SearchTables {
    int cellCount = 0;
    int16_t areaOf[kMaxCells];
    bool areaIsLetter[kMaxCells];
    int16_t cellStart[kMaxCells + 1];
    int16_t cells[kMaxCells];
    int32_t touchStart[kMaxCells + 1];
    int16_t touching[4 * kMaxCells];
    bool editMode = false;
  };

  void BuildSearchTables(bool editMode);
  void SearchFrom(int k, talvo::StepHook& hook, bool& stop);
  // The fills' common walk: from (col, row) through edges without walls into every map cell
  // that `enter` accepts; `mark` is applied as a cell is listed, so none is listed twice.
  template <class Enter, class Mark>
  void FloodFrom(int col, int row, Enter enter, Mark mark);
  bool AreaColourAllowed(int area, int colour) const;
  void SearchColourArea(int cellIndex, int colour);

  SearchTables search_;
  // The fills' explicit list of cells (col, row packed), never more than one region.
  int16_t floodStack_[kMaxCells + 1];
};

// The map as a puzzle core: the window's map, or one of its own for the solve tool.
class TNegySzinMapCore final : public talvo::PuzzleCore {
public:
  TNegySzinMapCore() : owned_(std::make_unique<TNegySzinMap>()), map_(*owned_) {}
  explicit TNegySzinMapCore(TNegySzinMap& map) : map_(map) {}

  // The search colours given areas as edit mode does while this flag (the window's edit
  // mode) is set; none: never.
  const bool* EditModeFlag = nullptr;

  TNegySzinMap& Map() { return map_; }
  const TNegySzinMap& Map() const { return map_; }

  std::size_t MaxFileBytes() const override;
  talvo::ReadOutcome Read(talvo::TextReader& in) override;
  void StartNew() override { map_.ClearGrid(); }
  bool Write(std::string& bytes) override;
  void Restart() override { map_.ResetColours(); }
  void Search(talvo::StepHook& hook, bool& stopRequested) override {
    map_.Solve(hook, stopRequested, EditModeFlag && *EditModeFlag);
  }
  bool Solved(bool&) const override { return map_.AllCellsColoured(); }
  std::vector<std::string> BoardLines() const override;

private:
  std::unique_ptr<TNegySzinMap> owned_;
  TNegySzinMap& map_;
};
