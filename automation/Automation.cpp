#include "Automation.h"

#include <algorithm>
#include <cctype>

namespace talvo::automation {

namespace {

// The standard 56-colour palette, index 1 first.
constexpr uint32_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

bool IsPaletteIndex(int i) { return i >= 1 && i <= 56; }

// A range larger than this is refused: every cell of it is kept in memory.
constexpr long long kMaxRangeCells = 4'000'000;

[[noreturn]] void Fail(const std::string& what) { throw AutomationError(what); }

std::unique_ptr<Application>& Running() {
  static std::unique_ptr<Application> app;
  return app;
}

// Characters of a UTF-8 text (bytes that do not continue a character).
size_t Utf8Length(const std::string& s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char ch) { return (uint8_t(ch) & 0xC0) != 0x80; }));
}

bool IsForbiddenInSheetName(char ch) {
  return std::string_view("[]:*?/\\").find(ch) != std::string_view::npos;
}

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// "12", "-3", "2.5": what typing turns into a number.
bool ReadsAsNumber(const std::string& s, double& out) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0 || i != s.size() || digits > 15) return false;
  out = std::stod(s);
  return true;
}

// One "A1" cell reference with optional $ signs; false when it is none.
bool ParseCellRef(const std::string& s, int& row, int& col) {
  size_t i = 0;
  if (i < s.size() && s[i] == '$') ++i;
  long long c = 0;
  size_t letters = 0;
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
    c = c * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
    ++i;
    if (++letters > 3) return false;
  }
  if (letters == 0) return false;
  if (i < s.size() && s[i] == '$') ++i;
  long long r = 0;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    r = r * 10 + (s[i] - '0');
    ++i;
    if (++digits > 7) return false;
  }
  if (digits == 0 || i != s.size()) return false;
  if (c < 1 || c > kMaxColumns || r < 1 || r > kMaxRows) return false;
  row = static_cast<int>(r);
  col = static_cast<int>(c);
  return true;
}

}  // namespace

uint32_t PaletteColour(int colorIndex) {
  if (!IsPaletteIndex(colorIndex)) Fail("Invalid colour index " + std::to_string(colorIndex));
  return kPalette[colorIndex - 1];
}

LineKind Edge::Kind() const {
  switch (lineStyle) {
    case xlLineStyleNone: return LineKind::None;
    case xlDouble: return LineKind::Double;
    case xlDash: return LineKind::Dashed;
    case xlDot: return LineKind::Dotted;
    default: break;
  }
  switch (weight) {
    case xlHairline: return LineKind::Hair;
    case xlMedium: return LineKind::Medium;
    case xlThick: return LineKind::Thick;
    default: return LineKind::Thin;
  }
}

// ---- Range ----

Range::Range(Sheet& sheet, int row1, int col1, int row2, int col2) : sheet_(&sheet) {
  if (row1 < 1 || row2 < 1 || row1 > kMaxRows || row2 > kMaxRows || col1 < 1 || col2 < 1 ||
      col1 > kMaxColumns || col2 > kMaxColumns)
    Fail("Cell reference out of the sheet");
  r1_ = std::min(row1, row2);
  r2_ = std::max(row1, row2);
  c1_ = std::min(col1, col2);
  c2_ = std::max(col1, col2);
}

Range Range::All(Sheet& sheet) {
  Range r(sheet, 1, 1, kMaxRows, kMaxColumns);
  r.whole_ = true;
  return r;
}

Border Range::Borders(int index) const {
  if (index < xlEdgeLeft || index > xlInsideHorizontal) Fail("Invalid border index");
  if (whole_) Fail("Borders of the whole sheet are not supported");
  return Border(*this, index);
}
Interior Range::Interior() const { return automation::Interior(*this); }
Font Range::Font() const { return automation::Font(*this); }

template <class Change>
void Range::ChangeFormats(Change change) const {
  if (whole_) {
    change(sheet_->defaultFormat_);
    for (auto& [at, cell] : sheet_->cells_) change(cell.format);
    return;
  }
  if (static_cast<long long>(r2_ - r1_ + 1) * (c2_ - c1_ + 1) > kMaxRangeCells)
    Fail("Range too large");
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) change(sheet_->CellAt(r, c).format);
}

void Range::Select() const {
  WorkBook& book = sheet_->Parent();
  if (&book.ActiveSheet() != sheet_) Fail("Select method of Range class failed");
  sheet_->selWhole_ = whole_;
  sheet_->selR1_ = r1_;
  sheet_->selC1_ = c1_;
  sheet_->selR2_ = r2_;
  sheet_->selC2_ = c2_;
}

void Range::SetValue(const std::string& text) const {
  double number = 0;
  if (ReadsAsNumber(text, number)) return SetValue(number);
  if (whole_) Fail("Value of the whole sheet is not supported");
  if (Utf8Length(text) > 32767) Fail("Text too long for a cell");
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) sheet_->CellAt(r, c).value = text;
}

void Range::SetValue(double number) const {
  if (whole_) Fail("Value of the whole sheet is not supported");
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) sheet_->CellAt(r, c).value = number;
}

void Range::SetColumnWidth(double width) const {
  if (!(width >= 0 && width <= 255)) Fail("Unable to set the ColumnWidth property");
  if (whole_) {
    sheet_->defaultWidth_ = width;
    sheet_->widths_.clear();
    return;
  }
  for (int c = c1_; c <= c2_; ++c) sheet_->widths_[c] = width;
}

void Range::SetRowHeight(double height) const {
  if (!(height >= 0 && height <= 409)) Fail("Unable to set the RowHeight property");
  if (whole_) {
    sheet_->defaultHeight_ = height;
    sheet_->heights_.clear();
    return;
  }
  for (int r = r1_; r <= r2_; ++r) sheet_->heights_[r] = height;
}

void Range::SetHorizontalAlignment(int alignment) const {
  if (alignment != xlGeneral && alignment != xlLeft && alignment != xlCenter &&
      alignment != xlRight)
    Fail("Unable to set the HorizontalAlignment property");
  ChangeFormats([&](CellFormat& f) { f.horizontalAlignment = alignment; });
}

// ---- Border, Interior, Font ----

template <class Change>
void Border::Apply(Change change) {
  Sheet& s = range_.Parent();
  const int r1 = range_.Row1(), r2 = range_.Row2(), c1 = range_.Col1(), c2 = range_.Col2();
  auto vertical = [&](int col) {  // the line left of `col`, down the range's rows
    for (int r = r1; r <= r2; ++r) {
      Edge e = s.LeftEdge(r, col);
      change(e);
      s.SetLeftEdge(r, col, e);
    }
  };
  auto horizontal = [&](int row) {  // the line above `row`, across the range's columns
    for (int c = c1; c <= c2; ++c) {
      Edge e = s.TopEdge(row, c);
      change(e);
      s.SetTopEdge(row, c, e);
    }
  };
  switch (index_) {
    case xlEdgeLeft: vertical(c1); break;
    case xlEdgeRight: vertical(c2 + 1); break;
    case xlEdgeTop: horizontal(r1); break;
    case xlEdgeBottom: horizontal(r2 + 1); break;
    case xlInsideVertical:
      for (int c = c1 + 1; c <= c2; ++c) vertical(c);
      break;
    case xlInsideHorizontal:
      for (int r = r1 + 1; r <= r2; ++r) horizontal(r);
      break;
  }
}

void Border::SetLineStyle(int lineStyle) {
  if (lineStyle != xlContinuous && lineStyle != xlDash && lineStyle != xlDot &&
      lineStyle != xlDouble && lineStyle != xlLineStyleNone)
    Fail("Unable to set the LineStyle property of the Border class");
  Apply([&](Edge& e) {
    if (lineStyle == xlLineStyleNone) e = Edge{};
    else e.lineStyle = lineStyle;
  });
}

void Border::SetWeight(int weight) {
  if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
    Fail("Unable to set the Weight property of the Border class");
  Apply([&](Edge& e) {
    e.weight = weight;
    if (e.lineStyle == xlLineStyleNone) e.lineStyle = xlContinuous;
  });
}

void Border::SetColorIndex(int colorIndex) {
  if (colorIndex != xlAutomatic && !IsPaletteIndex(colorIndex))
    Fail("Unable to set the ColorIndex property of the Border class");
  Apply([&](Edge& e) {
    e.colorIndex = colorIndex;
    if (e.lineStyle == xlLineStyleNone) e.lineStyle = xlContinuous;
  });
}

void Interior::SetColorIndex(int colorIndex) {
  if (colorIndex != xlNone && colorIndex != xlAutomatic && !IsPaletteIndex(colorIndex))
    Fail("Unable to set the ColorIndex property of the Interior class");
  range_.ChangeFormats([&](CellFormat& f) {
    if (!IsPaletteIndex(colorIndex)) {
      f.fillColorIndex = xlNone;
      f.pattern = xlNone;
      return;
    }
    f.fillColorIndex = colorIndex;
    if (f.pattern == xlNone) f.pattern = xlSolid;
  });
}

void Interior::SetPattern(int pattern) {
  if (pattern != xlSolid && pattern != xlNone)
    Fail("Unable to set the Pattern property of the Interior class");
  range_.ChangeFormats([&](CellFormat& f) {
    f.pattern = pattern;
    if (pattern == xlNone) f.fillColorIndex = xlNone;
    else if (f.fillColorIndex == xlNone) f.fillColorIndex = 2;  // a solid fill is white
  });
}

void Interior::SetPatternColorIndex(int colorIndex) {
  if (colorIndex != xlAutomatic && !IsPaletteIndex(colorIndex))
    Fail("Unable to set the PatternColorIndex property of the Interior class");
  range_.ChangeFormats([&](CellFormat& f) { f.patternColorIndex = colorIndex; });
}

void Font::SetSize(double size) {
  if (!(size >= 1 && size <= 409)) Fail("Unable to set the Size property of the Font class");
  range_.ChangeFormats([&](CellFormat& f) { f.fontSize = size; });
}

// ---- Sheet ----

void Sheet::SetName(const std::string& name) {
  if (name.empty() || Utf8Length(name) > kMaxSheetName ||
      std::any_of(name.begin(), name.end(), IsForbiddenInSheetName) || name.front() == '\'' ||
      name.back() == '\'')
    Fail("Invalid sheet name: " + name);
  for (const auto& other : book_->sheets_)
    if (other.get() != this && Lower(other->name_) == Lower(name))
      Fail("That name is already taken: " + name);
  name_ = name;
}

Range Sheet::GetRange(const std::string& address) {
  const size_t colon = address.find(':');
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  const bool ok = colon == std::string::npos
                      ? ParseCellRef(address, r1, c1) && ParseCellRef(address, r2, c2)
                      : ParseCellRef(address.substr(0, colon), r1, c1) &&
                            ParseCellRef(address.substr(colon + 1), r2, c2);
  if (!ok) Fail("Method 'Range' of object '_Global' failed: " + address);
  return Range(*this, r1, c1, r2, c2);
}

Range Sheet::GetSelection() const {
  Sheet& self = const_cast<Sheet&>(*this);
  return selWhole_ ? Range::All(self) : Range(self, selR1_, selC1_, selR2_, selC2_);
}

std::optional<std::vector<int>> Sheet::SelectionCorners() const {
  if (selWhole_) return std::nullopt;
  return std::vector<int>{selR1_, selC1_, selR2_, selC2_};
}

void Sheet::Delete() {
  WorkBook& book = *book_;
  if (book.sheets_.size() <= 1) Fail("A workbook must contain at least one visible worksheet");
  auto it = std::find_if(book.sheets_.begin(), book.sheets_.end(),
                         [this](const auto& p) { return p.get() == this; });
  const int at = static_cast<int>(it - book.sheets_.begin());
  if (at < book.active_) --book.active_;
  book.sheets_.erase(it);  // `this` is gone from here on
  book.active_ = std::min(book.active_, static_cast<int>(book.sheets_.size()) - 1);
}

Cell& Sheet::CellAt(int row, int col) {
  auto [it, added] = cells_.try_emplace({row, col});
  if (added) it->second.format = defaultFormat_;
  return it->second;
}

Edge Sheet::TopEdge(int row, int col) const {
  auto it = top_.find({row, col});
  return it == top_.end() ? Edge{} : it->second;
}

Edge Sheet::LeftEdge(int row, int col) const {
  auto it = left_.find({row, col});
  return it == left_.end() ? Edge{} : it->second;
}

// Both cells beside a line carry it, so both exist once it is set.
void Sheet::SetTopEdge(int row, int col, const Edge& e) {
  top_[{row, col}] = e;
  if (row <= kMaxRows) CellAt(row, col);
  if (row > 1) CellAt(row - 1, col);
}

void Sheet::SetLeftEdge(int row, int col, const Edge& e) {
  left_[{row, col}] = e;
  if (col <= kMaxColumns) CellAt(row, col);
  if (col > 1) CellAt(row, col - 1);
}

std::optional<double> Sheet::ColumnWidth(int col) const {
  auto it = widths_.find(col);
  return it == widths_.end() ? defaultWidth_ : it->second;
}

std::optional<double> Sheet::RowHeight(int row) const {
  auto it = heights_.find(row);
  return it == heights_.end() ? defaultHeight_ : it->second;
}

// ---- WorkSheets, WorkBook, WorkBooks, Application ----

Sheet& WorkSheets::Add() {
  auto sheet = std::make_unique<Sheet>(book_, book_.NextSheetName());
  Sheet& added = *sheet;
  book_.sheets_.insert(book_.sheets_.begin() + book_.active_, std::move(sheet));
  return added;
}

int WorkSheets::Count() const { return static_cast<int>(book_.sheets_.size()); }

Sheet& WorkSheets::Item(int index) {
  if (index < 1 || index > Count()) Fail("Subscript out of range");
  return *book_.sheets_[index - 1];
}

WorkBook::WorkBook() {
  for (int i = 0; i < 3; ++i) sheets_.push_back(std::make_unique<Sheet>(*this, NextSheetName()));
}

Sheet& WorkBook::ActiveSheet() { return *sheets_.at(active_); }

std::string WorkBook::NextSheetName() {
  for (;;) {
    std::string name = "Munka" + std::to_string(++named_);
    if (std::none_of(sheets_.begin(), sheets_.end(),
                     [&](const auto& s) { return Lower(s->Name()) == Lower(name); }))
      return name;
  }
}

WorkBook& WorkBooks::Add() {
  app_.books_.push_back(std::make_unique<WorkBook>());
  return *app_.books_.back();
}

int WorkBooks::Count() const { return static_cast<int>(app_.books_.size()); }

WorkBook& Application::ActiveWorkBook() {
  if (books_.empty()) Fail("No workbook is open");
  return *books_.back();
}

Application& Application::Attach() {
  if (!Running()) Fail("Operation unavailable: no running instance");
  return *Running();
}

Application& Application::Start() {
  Running() = std::make_unique<Application>();
  return *Running();
}

void Application::Quit() { Running().reset(); }

// ---- the exports' opening and closing ----

std::string SheetNameFor(const std::string& fileName) {
  std::string name;
  size_t chars = 0;
  for (size_t i = 0; i < fileName.size(); ++i) {
    const char ch = fileName[i];
    const bool starts = (uint8_t(ch) & 0xC0) != 0x80;
    if (starts && ++chars > kMaxSheetName) break;
    name += IsForbiddenInSheetName(ch) ? '_' : ch;
  }
  if (name.empty()) return "_";
  if (name.front() == '\'') name.front() = '_';
  if (name.back() == '\'') name.back() = '_';
  return name;
}

Application& OpenExportSheet(const std::string& fileName) {
  const std::string name = SheetNameFor(fileName);
  try {
    Application& app = Application::Attach();
    app.SetVisible(true);
    app.WorkSheets().Add();
    app.WorkSheets().Item(1).SetName(name);
    app.Cells(1, 1).SetValue(fileName);
    return app;
  } catch (const AutomationError&) {
    return StartExportSheet(fileName);
  }
}

Application& StartExportSheet(const std::string& fileName) {
  const std::string name = SheetNameFor(fileName);
  Application& app = Application::Start();
  app.SetVisible(true);
  app.WorkBooks().Add();
  const int count = app.WorkSheets().Count();
  for (int i = 0; i < count - 1; ++i) app.WorkSheets().Item(1).Delete();
  app.WorkSheets().Add();
  app.WorkSheets().Item(1).SetName(name);
  app.WorkSheets().Item(2).Delete();
  app.Cells(1, 1).SetValue(fileName);
  return app;
}

void CloseExportSheet(Application& app) { app.GetRange("A1:A1").Select(); }

void SetSelectionBorder(Application& app, int index, int lineStyle, int weight) {
  Border border = app.Selection().Borders(index);
  border.SetLineStyle(lineStyle);
  border.SetWeight(weight);
  border.SetColorIndex(xlAutomatic);
}

void FrameSelection(Application& app, bool insideLines) {
  for (int index : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
    SetSelectionBorder(app, index, xlDouble, xlThick);
  if (!insideLines) return;
  for (int index : {xlInsideVertical, xlInsideHorizontal})
    SetSelectionBorder(app, index, xlContinuous, xlThin);
}

void SizeAllCells(Application& app, double width, double height) {
  app.Cells().Select();
  app.Cells().SetColumnWidth(width);
  app.Rows().SetRowHeight(height);
}

}  // namespace talvo::automation
