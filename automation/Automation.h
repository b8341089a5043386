#pragma once
// Our spreadsheet application: the object model the exports drive, with the names and
// numbers of the spreadsheet program's automation interface (Application, WorkBooks,
// WorkSheets, Cells, Range, Selection, Borders, Interior, Font). It keeps the workbooks in
// memory; XlsxFile.h writes one out. No Qt here.
//
// A range keeps per cell what its calls set, as the spreadsheet program does: what one call
// sets on a range applies to every cell of it. The line between two neighbouring cells is
// one edge, so setting B5's top edge also sets B4's bottom edge. Calls the program would
// refuse throw AutomationError.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace talvo::automation {

// The interface's constants, as the exports pass them.
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlLineStyleNone = -4142;
constexpr int xlNone = -4142;
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;
constexpr int xlAutomatic = -4105;
constexpr int xlSolid = 1;
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxSheetName = 31;

class AutomationError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The RGB colour (0xRRGGBB) of a colour index of the standard palette (1..56).
// Throws for any other index.
uint32_t PaletteColour(int colorIndex);

// One cell edge as the file format knows it.
enum class LineKind : uint8_t { None, Thin, Medium, Thick, Double, Hair, Dashed, Dotted };

struct Edge {
  int lineStyle = xlLineStyleNone;
  int weight = xlThin;
  int colorIndex = xlAutomatic;
  LineKind Kind() const;
  bool operator==(const Edge&) const = default;
};

// What one cell looks like, borders aside (they live on the sheet's edges).
struct CellFormat {
  int fillColorIndex = xlNone;  // a palette index, or none
  int pattern = xlNone;
  int patternColorIndex = xlAutomatic;
  int horizontalAlignment = xlGeneral;
  double fontSize = 0;  // 0: the default font's size
  bool operator==(const CellFormat&) const = default;
};

using CellValue = std::variant<std::monostate, double, std::string>;

struct Cell {
  CellValue value;
  CellFormat format;
};

class Sheet;
class Range;

class Border;
class Interior;
class Font;

// A block of cells of one sheet, rows and columns from 1; or every cell of it.
class Range {
public:
  Range(Sheet& sheet, int row1, int col1, int row2, int col2);
  static Range All(Sheet& sheet);

  bool IsWholeSheet() const { return whole_; }
  int Row1() const { return r1_; }
  int Col1() const { return c1_; }
  int Row2() const { return r2_; }
  int Col2() const { return c2_; }
  Sheet& Parent() const { return *sheet_; }

  void Select() const;
  // A text that reads as a number is stored as the number, as when it is typed.
  void SetValue(const std::string& text) const;
  void SetValue(double number) const;
  void SetColumnWidth(double width) const;
  void SetRowHeight(double height) const;
  void SetHorizontalAlignment(int alignment) const;
  automation::Border Borders(int index) const;
  automation::Interior Interior() const;
  automation::Font Font() const;

  // Every cell's format, the sheet's default first when the range is the whole sheet.
  template <class Change>
  void ChangeFormats(Change change) const;

private:
  Sheet* sheet_;
  int r1_, c1_, r2_, c2_;
  bool whole_ = false;
};

class Border {
public:
  Border(const Range& range, int index) : range_(range), index_(index) {}  // index 7..12
  void SetLineStyle(int lineStyle);
  void SetWeight(int weight);
  void SetColorIndex(int colorIndex);

private:
  template <class Change>
  void Apply(Change change);
  Range range_;
  int index_;
};

class Interior {
public:
  explicit Interior(const Range& range) : range_(range) {}
  void SetColorIndex(int colorIndex);
  void SetPattern(int pattern);
  void SetPatternColorIndex(int colorIndex);

private:
  Range range_;
};

class Font {
public:
  explicit Font(const Range& range) : range_(range) {}
  void SetSize(double size);

private:
  Range range_;
};

class WorkBook;

class Sheet {
public:
  Sheet(WorkBook& book, std::string name) : book_(&book), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // The program refuses names longer than 31 characters, holding []:*?/\ , empty, starting
  // or ending with ' or taken by another sheet of the book (letter case aside).
  void SetName(const std::string& name);

  Range Cells(int row, int col) { return Range(*this, row, col, row, col); }
  Range Cells() { return Range::All(*this); }
  Range Rows() { return Range::All(*this); }
  // "A2:I10", "B3", "$A$1:$B$2".
  Range GetRange(const std::string& address);
  Range GetSelection() const;
  void Delete();
  WorkBook& Parent() const { return *book_; }

  // ---- what the writer reads ----
  const std::map<std::pair<int, int>, Cell>& CellMap() const { return cells_; }
  const CellFormat& DefaultFormat() const { return defaultFormat_; }
  // The line above cell (row, col) and the line left of it; none when never set.
  Edge TopEdge(int row, int col) const;
  Edge LeftEdge(int row, int col) const;
  std::optional<double> ColumnWidth(int col) const;
  std::optional<double> RowHeight(int row) const;
  // The rows given a height of their own.
  const std::map<int, double>& RowHeights() const { return heights_; }
  std::optional<double> DefaultColumnWidth() const { return defaultWidth_; }
  std::optional<double> DefaultRowHeight() const { return defaultHeight_; }
  // The selection's corners (row1, col1, row2, col2); whole sheet: nullopt.
  std::optional<std::vector<int>> SelectionCorners() const;

private:
  friend class Range;
  friend class Border;
  Cell& CellAt(int row, int col);
  void SetTopEdge(int row, int col, const Edge& e);
  void SetLeftEdge(int row, int col, const Edge& e);

  WorkBook* book_;
  std::string name_;
  std::map<std::pair<int, int>, Cell> cells_;
  std::map<std::pair<int, int>, Edge> top_;   // (row, col): the line above the cell
  std::map<std::pair<int, int>, Edge> left_;  // (row, col): the line left of the cell
  CellFormat defaultFormat_;
  std::optional<double> defaultWidth_, defaultHeight_;
  std::map<int, double> widths_, heights_;
  int selR1_ = 1, selC1_ = 1, selR2_ = 1, selC2_ = 1;
  bool selWhole_ = false;
};

// A workbook's sheets, counted from 1; Add puts the new sheet before the active one and
// activates it, as the program does.
class WorkSheets {
public:
  explicit WorkSheets(WorkBook& book) : book_(book) {}
  Sheet& Add();
  int Count() const;
  Sheet& Item(int index);

private:
  WorkBook& book_;
};

class WorkBook {
public:
  // A new workbook holds the program's usual three sheets.
  WorkBook();
  automation::WorkSheets WorkSheets() { return automation::WorkSheets(*this); }
  Sheet& ActiveSheet();
  const std::vector<std::unique_ptr<Sheet>>& Sheets() const { return sheets_; }
  int ActiveIndex() const { return active_; }  // from 0

private:
  friend class automation::WorkSheets;
  friend class Sheet;
  std::string NextSheetName();
  std::vector<std::unique_ptr<Sheet>> sheets_;
  int active_ = 0;
  int named_ = 0;
};

class Application;

class WorkBooks {
public:
  explicit WorkBooks(Application& app) : app_(app) {}
  WorkBook& Add();
  int Count() const;

private:
  Application& app_;
};

class Application {
public:
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  automation::WorkBooks WorkBooks() { return automation::WorkBooks(*this); }
  // The active workbook's: throw when no workbook is open.
  automation::WorkSheets WorkSheets() { return ActiveWorkBook().WorkSheets(); }
  Range Cells(int row, int col) { return ActiveSheet().Cells(row, col); }
  Range Cells() { return ActiveSheet().Cells(); }
  Range Rows() { return ActiveSheet().Rows(); }
  Range GetRange(const std::string& address) { return ActiveSheet().GetRange(address); }
  Range Selection() { return ActiveSheet().GetSelection(); }
  WorkBook& ActiveWorkBook();
  Sheet& ActiveSheet() { return ActiveWorkBook().ActiveSheet(); }

  // The instance that runs for the rest of the program once started. Attach throws when
  // none runs; Start makes a new one, the running one from then on.
  static Application& Attach();
  static Application& Start();
  // Ends the running instance and everything in it.
  static void Quit();

private:
  friend class automation::WorkBooks;
  bool visible_ = false;
  std::vector<std::unique_ptr<WorkBook>> books_;
};

// A name the program takes as a sheet name: []:*?/\ become "_", a ' at either end too,
// cut to 31 characters (UTF-8 aware); an empty name becomes "_".
std::string SheetNameFor(const std::string& fileName);

// The opening every export shares: attach to the running instance and add a sheet named
// `fileName`, or when that fails start a new instance whose new workbook holds only that
// sheet; then Cells(1, 1) := fileName. Throws when starting the new instance fails.
Application& OpenExportSheet(const std::string& fileName);
// The opening's second way alone: a new instance (the one running before ends) whose new
// workbook holds only the sheet named `fileName`; then Cells(1, 1) := fileName.
Application& StartExportSheet(const std::string& fileName);
// The closing: Range("A1:A1").Select.
void CloseExportSheet(Application& app);

// Steps the exports share.
// Borders(index) of the selection by its three writes: LineStyle, Weight, ColorIndex automatic.
void SetSelectionBorder(Application& app, int index, int lineStyle, int weight);
// The board's frame on the selection: the edges 7..10 double and thick, then with
// `insideLines` the inside lines 11 and 12 continuous and thin.
void FrameSelection(Application& app, bool insideLines);
// Cells.Select; Cells.ColumnWidth := width; Rows.RowHeight := height.
void SizeAllCells(Application& app, double width, double height);

}  // namespace talvo::automation
