#pragma once
// The four-colour map without any window: the 34 x 34 grid of labelled cells with its blank
// outer ring, the area rules, the walls of the editor, the *.cns reader and writer and the
// colouring search. Labels are raw code page 1250 bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "PuzzleCore.h"
#include "StepHook.h"

namespace talvo::fourcolour {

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

// [row][column], both 0..33; the map is rows 1..MapRows(), columns 1..MapCols().
using TMapGrid = TMapCell[kGridSize][kGridSize];

class TNegySzinMap final : public talvo::PuzzleCore {
public:
  TNegySzinMap() = default;
  TNegySzinMap(const TNegySzinMap&) = default;
  TNegySzinMap& operator=(const TNegySzinMap&) = default;

  // --- views ---
  int32_t MapCols() const { return mapCols_; }
  int32_t MapRows() const { return mapRows_; }
  const TMapCell& Cell(int col, int row) const { return grid_[row][col]; }
  const TMapGrid& Grid() const { return grid_; }
  bool Inside(int col, int row) const {
    return col >= 1 && col <= mapCols_ && row >= 1 && row <= mapRows_;
  }
  bool SizeValid() const {
    return mapCols_ >= 1 && mapCols_ <= kMaxMapSide && mapRows_ >= 1 && mapRows_ <= kMaxMapSide;
  }
  // True when some label is too long for the file (numbered areas past 999).
  bool HasUnwritableLabel() const;

  // --- settings ---
  // The size of a new map, each side kept to 1..32; the cells stay until StartNew clears
  // them. A file read brings its own size.
  void SetSize(int cols, int rows);
  // While set, the search colours a letter-labelled area as edit mode's ColourArea does.
  void SetEditMode(bool editMode) { editMode_ = editMode; }
  bool EditMode() const { return editMode_; }

  // --- areas and colours ---
  bool ColourAllowed(int col, int row, int colour) const;
  // In edit mode a letter-labelled cell floods its wall-bounded region instead.
  void ColourArea(int col, int row, int colour, bool editMode);
  bool AllCellsColoured() const;

  // --- walls ---
  void DeriveWalls();
  void RebuildAreas();
  // The wall click at a point inside the picture (cell size `cellSize`): toggles the side of
  // the cell the point's triangle names and gives the neighbour's facing flag the same value.
  // False when the point lies outside the map. The caller rebuilds the areas.
  bool ToggleWallAt(int x, int y, int cellSize);
  // The same toggle for a named side of cell (col, row); false outside the map.
  enum class Side { Top, Right, Bottom, Left };
  bool ToggleWall(int col, int row, Side side);

  // --- hand moves ---
  // What a move can change (every map cell, row by row), as bytes, and putting it back.
  // A state of another length is not taken.
  std::vector<uint8_t> CellBytes() const;
  bool SetCellBytes(const std::vector<uint8_t>& bytes);

  // --- the puzzle core ---
  const char* KindExtension() const override { return ".cns"; }
  std::size_t MaxFileBytes() const override;
  // The map changes only when the file is accepted.
  talvo::ReadOutcome Read(talvo::TextReader& in) override;
  // A blank map of the size set before.
  void StartNew() override;
  // The file contents for the current labels (CR LF line ends); false while some label
  // cannot be written.
  bool Write(std::string& bytes) override;
  // Clears every colour but those of cells labelled exactly "A".."D".
  void Restart() override;
  // Colours every uncoloured area by backtracking, colours 1..4 in order, cell by cell in
  // row-major order. hook.Step() follows every placement.
  void Search(talvo::StepHook& hook, bool& stopRequested) override {
    SolveFrom(1, hook, stopRequested);
  }
  bool Solved(bool&) const override { return AllCellsColoured(); }
  // One line a row, '1'..'4' or '.' a cell.
  std::vector<std::string> BoardLines() const override;
  // A position: the map with its labels as the puzzle (its given colours come from them),
  // and the colours that differ from what the labels give, one line a row: '0'..'4' such
  // a colour ('0' cleared), '.' none.
  std::vector<std::string> EntryLines() const override;
  bool TakeEntryLines(const std::vector<std::string>& lines) override;

private:
  friend class TNegySzinMapTestPeer;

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

  TMapCell& MutableCell(int col, int row) { return grid_[row][col]; }
  void FloodColour(int col, int row, int colour);
  // Labels the region around (col, row) that is still unlabelled; the cell itself is
  // labelled by the caller.
  void FloodArea(int col, int row, const TAreaLabel& label);
  // One row line of the file into row `row` of `grid`, `cols` labels at most.
  static void ParseMapRow(TMapGrid& grid, int cols, int row, std::string_view line);
  // The colour the reader gives a cell of this label.
  static int LabelColour(std::string_view text);
  std::string BoardLine(int row) const;

  // The same search from cell number k (row-major, from 1); k past the last cell is a
  // complete map.
  void SolveFrom(int k, talvo::StepHook& hook, bool& stopRequested);
  void BuildSearchTables();
  // One level of the search; Hook is Auto's counting hook or any other step hook.
  template <class Hook>
  void SearchFrom(int k, Hook& hook, bool& stop);
  // The fills' common walk: from (col, row) through edges without walls into every map cell
  // that `enter` accepts; `mark` is applied as a cell is listed, so none is listed twice.
  template <class Enter, class Mark>
  void FloodFrom(int col, int row, Enter enter, Mark mark);
  bool AreaColourAllowed(int area, int colour) const;
  void SearchColourArea(int cellIndex, int colour);

  // A 1 x 1 map until a size or a file comes.
  int32_t mapCols_ = 1;
  int32_t mapRows_ = 1;
  TMapGrid grid_;
  bool editMode_ = false;

  SearchTables search_;
  // While the search runs from a position whose earlier cells are all coloured: the cells
  // before this one are coloured.
  int colouredBefore_ = 0;
  bool trackColoured_ = false;
  // The fills' explicit list of cells (col, row packed), never more than one region.
  int16_t floodStack_[kMaxCells + 1];
};

}  // namespace talvo::fourcolour
