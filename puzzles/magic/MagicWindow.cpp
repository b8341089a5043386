#include "MagicWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "DialogService.h"
#include "PlayOptions.h"
#include "PositionFile.h"
#include "Regions.h"
#include "UnConst.h"
#include "UnSiker.h"
#include "UnSzoveg.h"

using talvo::magic::CellDigit;
using talvo::magic::IsGiven;
using talvo::magic::kMaxSize;

namespace {
// The panel's colour, the system's 3-D light.
const QColor kPanelColour(227, 227, 227);
}  // namespace

TBuvosNegyzetCHild::TBuvosNegyzetCHild(QWidget* parent, talvo::magic::MagicLines lines)
    : TMDIChild(parent), drawing_(lines) {
  SetDesignSize(431, 345);

  Panel1 = AddPanel(ClientLayout, kPanelColour);

  Image1 = new QWidget(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setMouseTracking(true);
  Image1->setFocusPolicy(Qt::StrongFocus);
  Image1->setAttribute(Qt::WA_OpaquePaintEvent);
  Image1->installEventFilter(this);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Trl1 = PopupMenu1->addAction(QStringLiteral("Töröl"));
  Trl1->setObjectName(QStringLiteral("Trl1"));
  N1 = PopupMenu1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  for (int d = 1; d <= kMaxSize; ++d) {
    QAction* item = PopupMenu1->addAction(QString::number(d));
    item->setObjectName(QStringLiteral("N") + QString::number(d) + QStringLiteral("1"));
    DigitItems[d] = item;
    connect(item, &QAction::triggered, this, [this, item] { N11Click(item); });
  }
  N11 = DigitItems[1];
  N21 = DigitItems[2];
  N31 = DigitItems[3];
  N41 = DigitItems[4];
  N51 = DigitItems[5];
  N61 = DigitItems[6];
  N71 = DigitItems[7];
  N81 = DigitItems[8];
  N91 = DigitItems[9];
  connect(Trl1, &QAction::triggered, this, &TBuvosNegyzetCHild::Trl1Click);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TBuvosNegyzetCHild::PopupMenu1Popup);

  // The layout gives Panel1 its size before the window is first shown.
  ClientLayout->activate();
}

TBuvosNegyzetCHild::~TBuvosNegyzetCHild() {
  // The kind's core is gone before this runs and the children outlive it; nothing of theirs
  // may reach it then.
  Panel1->removeEventFilter(this);
  Image1->removeEventFilter(this);
}

void TBuvosNegyzetCHild::DrawBoard() {
  Solved = Core().CheckSolved();
  const int clientWidth = Panel1->width();
  const int clientHeight = Panel1->height();
  int w = clientWidth - 20;
  int h = clientHeight - 20;
  if (h < w)
    w = h;
  else
    h = w;
  // A window shrunk to almost nothing keeps its last picture and layout.
  if (w <= 0) return;

  // A new size paints the whole picture again; otherwise only the cells that changed.
  bool whole = w != BoardWidth || h != BoardHeight;
  BoardWidth = w;
  BoardHeight = h;
  ImageLeft = (clientWidth - 10 - w) / 2 + 5;
  ImageTop = (clientHeight - 10 - h) / 2 + 5;
  const QRect place(ImageLeft, ImageTop, w, h);
  if (Image1->geometry() != place) Image1->setGeometry(place);

  // Only the board's own cells, 1..n, are shown.
  const talvo::magic::MagicCore& core = Core();
  const int n = std::clamp(core.Size(), 0, kMaxSize);
  if (n != drawing_.Size()) whole = true;
  drawing_.SetSize(n);
  if (drawing_.LayOut(w, h, logicalDpiY())) whole = true;
  FontPointSize = drawing_.FontPointSize();
  QRect changed[kMaxSize * kMaxSize];
  std::size_t changes = 0;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const uint8_t v = core.Cell(r, c);
      const uint8_t was = drawing_.Shown(r, c);
      if (was == v) continue;
      if (!whole) {
        unpainted_[r][c] = true;
        const QPoint at = drawing_.DigitPlace(r, c);
        changed[changes++] = drawing_.DigitReach(CellDigit(was)).translated(at) |
                             drawing_.DigitReach(CellDigit(v)).translated(at);
      }
      drawing_.SetShown(r, c, v);
    }
  // A cell's marks show only while it is empty.
  bool marksChanged = false;
  bool anyMarks = false;
  talvo::magic::PencilMarks& shownMarks = drawing_.Marks();
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const talvo::magic::DigitSet m = core.Cell(r, c) == 0 ? marks_.At(r, c) : 0;
      anyMarks = anyMarks || m != 0;
      if (shownMarks.At(r, c) != m) {
        marksChanged = true;
        shownMarks.ClearCell(r, c);
        for (int d = 1; d <= kMaxSize; ++d)
          if (m & talvo::magic::DigitBit(d)) shownMarks.Toggle(r, c, d);
      }
    }
  // The clashes are found on every redraw: a repaint for the marks must not leave them stale.
  const bool clashesChanged = FindClashes();
  if (marksChanged || anyMarks != drawing_.MarksShown() || clashesChanged) whole = true;
  drawing_.SetMarksShown(anyMarks);
  if (!whole) {
    InvalidateArea(talvo::UnionOf(changed, changes));
    return;
  }
  imageDirty_ = true;
  dirty_ = QRegion();
  Image1->update();
}

void TBuvosNegyzetCHild::InvalidateArea(const QRegion& area) {
  if (area.isEmpty()) return;
  if (!imageDirty_) dirty_ += area;
  Image1->update(area);
}

QImage TBuvosNegyzetCHild::RenderBoard() {
  PaintPicture();
  return image_;
}

void TBuvosNegyzetCHild::PaintPicture() {
  const int w = BoardWidth;
  const int h = BoardHeight;
  if (w <= 0 || h <= 0) {
    imageDirty_ = false;
    dirty_ = QRegion();
    return;
  }
  // Drawn at the screen's pixel density, in the logical pixels the layout uses.
  const qreal dpr = Image1->devicePixelRatioF();
  if (!PictureFits(dpr)) {
    image_ = QImage((QSizeF(w, h) * dpr).toSize(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    imageDirty_ = true;
  }
  if (!imageDirty_ && dirty_.isEmpty()) return;
  if (!imageDirty_ && cellsApart_) {
    dirty_ = QRegion();
    PaintChangedCells();
    return;
  }
  QPainter p(&image_);
  if (imageDirty_) {
    imageDirty_ = false;
    dirty_ = QRegion();
    ForgetUnpaintedCells();
    PaintLayers(p, QRegion(0, 0, w, h));
    drawing_.PrepareDigitTiles(dpr);
    cellsApart_ = CellsStandApart();
    return;
  }
  ForgetUnpaintedCells();
  // Every layer is painted within a part as it is over the whole picture, so a part painted
  // again is the same as that part of the whole. Each part is one rectangle: the toolkit
  // copies a digit's picture at once into a rectangle, but line by line, on its worker
  // threads, into a region of many; a region of many is painted as the one rectangle
  // round it.
  const QRegion area = dirty_;
  dirty_ = QRegion();
  constexpr int kMostParts = 4;
  if (area.rectCount() > kMostParts) {
    p.setClipRect(area.boundingRect());
    PaintLayers(p, QRegion(area.boundingRect()));
    return;
  }
  for (const QRect& part : area) {
    p.setClipRect(part);
    PaintLayers(p, QRegion(part));
  }
}

void TBuvosNegyzetCHild::ForgetUnpaintedCells() {
  for (auto& row : unpainted_) std::fill(std::begin(row), std::end(row), false);
  for (auto& row : pictureBehind_) std::fill(std::begin(row), std::end(row), false);
}

void TBuvosNegyzetCHild::PaintScreen(QPainter& p, const QRegion& area) {
  // Only the parts asked for are painted, each in a clip of its own rectangle: the toolkit
  // copies into a rectangle at once, but into a region of many line by line, on its worker
  // threads. A part that is exactly a changed cell's box, while cells are painted by
  // themselves, gets the cell's digit picture (or brush) straight from its tile: the
  // picture takes the cell when anything is next copied from it, so a picture in play
  // writes each changed box once instead of twice.
  const bool cellsByThemselves = cellsApart_ && !imageDirty_ && BoardWidth > 0 &&
                                 BoardHeight > 0 && PictureFits(Image1->devicePixelRatioF());
  bool pictureCurrent = false;
  for (const QRect& part : area) {
    p.setClipRect(part);
    int row = 0, column = 0;
    if (cellsByThemselves && !pictureCurrent && UnpaintedCellAt(part, row, column)) {
      unpainted_[row][column] = false;
      pictureBehind_[row][column] = true;
      const QColor brush = drawing_.CellBrush(row, column);
      if (const QImage* tile = CellTile(row, column, brush))
        p.drawImage(part.topLeft(), *tile);
      else
        p.fillRect(part, brush);
      continue;
    }
    if (!pictureCurrent) {
      PaintPicture();
      pictureCurrent = true;
    }
    const qreal ratio = image_.devicePixelRatio();
    p.drawImage(part, image_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}

bool TBuvosNegyzetCHild::PictureFits(qreal dpr) const {
  return image_.devicePixelRatio() == dpr &&
         image_.size() == (QSizeF(BoardWidth, BoardHeight) * dpr).toSize();
}

const QImage* TBuvosNegyzetCHild::CellTile(int row, int column, const QColor& brush) const {
  return drawing_.CellTile(row, column, brush, image_.devicePixelRatio());
}

bool TBuvosNegyzetCHild::UnpaintedCellAt(const QRect& part, int& row, int& column) const {
  const int n = drawing_.Size();
  const QRect& box = drawing_.DigitBox(1);
  if (n <= 0 || part.size() != box.size()) return false;
  const int cw = BoardWidth / n, ch = BoardHeight / n;
  if (cw <= 0 || ch <= 0) return false;
  const QPoint from = part.topLeft() - box.topLeft() - drawing_.DigitPlace(1, 1);
  if (from.x() < 0 || from.y() < 0 || from.x() % cw != 0 || from.y() % ch != 0) return false;
  column = from.x() / cw + 1;
  row = from.y() / ch + 1;
  return row <= n && column <= n && unpainted_[row][column] &&
         drawing_.DigitPlace(row, column) + box.topLeft() == part.topLeft();
}

bool TBuvosNegyzetCHild::CellsStandApart() {
  // At a fractional pixel ratio a digit's picture does not fall on whole pixels.
  const qreal dpr = image_.devicePixelRatio();
  if (dpr != std::floor(dpr)) return false;
  const int n = drawing_.Size();
  if (n <= 0 || drawing_.MarksShown() || drawing_.ClashesShown()) return false;
  // Every digit covers one box, the same for all, and nothing past it.
  const QRect box = drawing_.DigitBox(1);
  if (box.isEmpty()) return false;
  for (int d = 1; d <= n && d < talvo::magic::MagicDrawing::kDigitSlots; ++d)
    if (drawing_.DigitBox(d) != box || drawing_.DigitReach(d) != box) return false;
  // The cells' boxes lie inside the picture, apart from each other.
  const QRect picture(0, 0, BoardWidth, BoardHeight);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const QRect place = box.translated(drawing_.DigitPlace(r, c));
      if (!picture.contains(place)) return false;
      if (c > 1 && box.translated(drawing_.DigitPlace(r, c - 1)).right() >= place.left()) return false;
      if (r > 1 && box.translated(drawing_.DigitPlace(r - 1, c)).bottom() >= place.top()) return false;
    }
  // And in the picture just painted whole, each box shows its cell's digit over its brush
  // or the brush alone: no line or shading of another colour crosses it.
  const int widthPixels = int(box.width() * dpr), heightPixels = int(box.height() * dpr);
  const int rowBytes = widthPixels * int(sizeof(QRgb));
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const QPoint at = (drawing_.DigitPlace(r, c) + box.topLeft()) * dpr;
      const QColor brush = drawing_.CellBrush(r, c);
      const QImage* tile = CellTile(r, c, brush);
      for (int y = 0; y < heightPixels; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(at.y() + y)) + at.x();
        if (tile) {
          if (std::memcmp(line, tile->constScanLine(y), rowBytes) != 0) return false;
        } else if (!std::all_of(line, line + widthPixels,
                                [&](QRgb px) { return px == brush.rgb(); })) {
          return false;
        }
      }
    }
  return true;
}

void TBuvosNegyzetCHild::PaintChangedCells() {
  // The boxes lie on whole pixels of the picture, and each holds exactly its tile's pixels
  // or its brush (CellsStandApart): so a box's lines are copied or filled as they are,
  // without a painter's per-drawing cost.
  const int dpr = int(image_.devicePixelRatio());
  const QRect box = drawing_.DigitBox(1);
  const int widthPixels = box.width() * dpr, heightPixels = box.height() * dpr;
  const int n = drawing_.Size();
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      if (!unpainted_[r][c] && !pictureBehind_[r][c]) continue;
      unpainted_[r][c] = pictureBehind_[r][c] = false;
      const QColor brush = drawing_.CellBrush(r, c);
      const QImage* tile = CellTile(r, c, brush);
      const QPoint at = (drawing_.DigitPlace(r, c) + box.topLeft()) * dpr;
      for (int y = 0; y < heightPixels; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(at.y() + y)) + at.x();
        if (tile)
          std::memcpy(line, tile->constScanLine(y), widthPixels * sizeof(QRgb));
        else
          std::fill(line, line + widthPixels, brush.rgb());
      }
    }
}

void TBuvosNegyzetCHild::PaintLayers(QPainter& p, const QRegion& area) {
  drawing_.PaintPicture(p, area, image_.devicePixelRatio(),
                        [this](QPainter& lines) { PaintRegionLines(lines, BoardWidth, BoardHeight); });
}

void TBuvosNegyzetCHild::PaintRegionLines(QPainter& p, int, int) const { drawing_.PaintRegionLines(p); }

bool TBuvosNegyzetCHild::FindClashes() {
  // The search never makes a clash: its redraws leave the frames as they are.
  if (SearchRunning()) return false;
  const talvo::magic::MagicCore& core = Core();
  const int n = std::clamp(core.Size(), 0, kMaxSize);
  bool found[kMaxSize + 1][kMaxSize + 1] = {};
  bool any = false;
  if (talvo::OptionOn(talvo::PlayOption::ShowMistakes) && !EditMode) {
    // The cells of each digit; only those of one digit can clash.
    int cells[kMaxSize + 1][kMaxSize * kMaxSize][2];
    int count[kMaxSize + 1] = {};
    for (int r = 1; r <= n; ++r)
      for (int c = 1; c <= n; ++c)
        if (const int d = CellDigit(core.Cell(r, c)); d >= 1 && d <= kMaxSize) {
          cells[d][count[d]][0] = r;
          cells[d][count[d]++][1] = c;
        }
    for (int d = 1; d <= kMaxSize; ++d)
      for (int i = 0; i < count[d]; ++i)
        for (int j = i + 1; j < count[d]; ++j) {
          const int* a = cells[d][i];
          const int* b = cells[d][j];
          if (!core.SharesUnit(a[0], a[1], b[0], b[1])) continue;
          found[a[0]][a[1]] = found[b[0]][b[1]] = any = true;
        }
  }
  return drawing_.SetClashes(found, any);
}

void TBuvosNegyzetCHild::FormActivate() {
  DrawBoard();
  GiveKeysTo(Image1);
  NotifyMainWindow();
}

void TBuvosNegyzetCHild::Panel1Resize() { DrawBoard(); }

void TBuvosNegyzetCHild::Image1MouseMove(int x, int y) {
  MouseX = x;
  MouseY = y;
}

bool TBuvosNegyzetCHild::PopupCellValid() {
  const int n = Core().Size();
  return PopupRow >= 1 && PopupRow <= n && PopupColumn >= 1 && PopupColumn <= n;
}

void TBuvosNegyzetCHild::PopupMenu1Popup() {
  const int n = Core().Size();
  PopupColumn = PopupRow = 0;
  // Nothing is offered while the search works on the board, nor for a pointer that is
  // not over the picture as it is now.
  const bool inside = BoardWidth > 0 && BoardHeight > 0 && MouseX >= 0 && MouseY >= 0 &&
                      MouseX < BoardWidth && MouseY < BoardHeight;
  if (!AutoRunning && inside) {
    PopupColumn = n * MouseX / BoardWidth + 1;
    PopupRow = n * MouseY / BoardHeight + 1;
  }
  // The cursor goes where the popup was opened.
  if (PopupCellValid()) {
    Cursor.row = PopupRow;
    Cursor.column = PopupColumn;
    Image1->update();
  }
  SetPopupItems();
}

void TBuvosNegyzetCHild::SetPopupItems() {
  const int n = Core().Size();
  if (!PopupCellValid()) {
    PopupColumn = PopupRow = 0;
    Trl1->setEnabled(false);
    for (int d = 1; d <= kMaxSize; ++d) {
      DigitItems[d]->setVisible(false);
      DigitItems[d]->setEnabled(false);
    }
    return;
  }
  talvo::magic::PopupItems items = Core().PopupFor(PopupRow, PopupColumn, EditMode, HintMode);
  if (MarkMode && !EditMode) {
    // An empty cell's marks: every digit of the board toggles, Töröl takes them all.
    const bool empty = Core().Cell(PopupRow, PopupColumn) == 0;
    items.clearEnabled = empty && marks_.At(PopupRow, PopupColumn) != 0;
    for (int d = 1; d <= kMaxSize; ++d) items.digitVisible[d] = empty;
  }
  Trl1->setEnabled(items.clearEnabled);
  for (int d = 1; d <= kMaxSize; ++d) {
    DigitItems[d]->setEnabled(true);
    DigitItems[d]->setVisible(d <= n && items.digitVisible[d]);
  }
}

void TBuvosNegyzetCHild::Trl1Click() {
  if (AutoRunning || !PopupCellValid()) return;
  MoveScope move(*this);
  if (MarkMode && !EditMode && Core().Cell(PopupRow, PopupColumn) == 0)
    marks_.ClearCell(PopupRow, PopupColumn);
  else
    Core().ClearCell(PopupRow, PopupColumn);
  DrawBoard();
}

void TBuvosNegyzetCHild::N11Click(QAction* item) {
  if (AutoRunning || !PopupCellValid() || !item) return;
  bool ok = false;
  const int d = item->text().remove(QLatin1Char('&')).toInt(&ok);
  if (!ok || d < 1 || d > kMaxSize) return;
  if (MarkMode && !EditMode) {
    ToggleMark(d);
    return;
  }
  ChooseDigit(d, [] { ShowMessageText(QStringLiteral("\rHibás lépés!")); });
}

template <class Refused>
void TBuvosNegyzetCHild::ChooseDigit(int d, Refused refused) {
  if (!Core().Fits(PopupRow, PopupColumn, d)) {
    refused();
    return;
  }
  MoveScope move(*this);
  if (Core().Cell(PopupRow, PopupColumn) != 0) {
    Core().ClearCell(PopupRow, PopupColumn);
    DrawBoard();
  }
  Core().SetCell(PopupRow, PopupColumn, d, EditMode);
  // The cell's own marks are done with; its digit leaves its units' marks, when asked.
  marks_.ClearCell(PopupRow, PopupColumn);
  if (!EditMode && talvo::OptionOn(talvo::PlayOption::MarksFollowPlacement))
    marks_.RemoveFromUnits(Core(), PopupRow, PopupColumn, d);
  DrawBoard();
  if (Solved) ShowHandSuccess();
}

bool TBuvosNegyzetCHild::BoardKey(const QKeyEvent& key) {
  const int n = Core().Size();
  // While the search fills the board, the keys do nothing.
  if (AutoRunning || n < 1) return false;
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  if (talvo::IsCursorKey(key.key())) {
    if (mods & ~Qt::ControlModifier) return false;
    // Page Up and Page Down go by a region on a board that has regions, else by five.
    if (Cursor.Move(key, n, n, n == 9 ? 3 : 5)) Image1->update();
    return true;
  }
  if (HistoryKey(&key)) return true;
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const int k = key.key();
  if (k == Qt::Key_Space && mods == Qt::NoModifier) {
    // Space switches mark mode, as the frame's item and tool button do.
    if (EditMode) {
      talvo::DialogService::Instance().Beep();
    } else {
      MarkMode = !MarkMode;
      NotifyMainWindow();
    }
    return true;
  }
  const bool clear = k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_0;
  const bool digit = k >= Qt::Key_1 && k <= Qt::Key_9;
  if (!clear && !digit) return false;
  Cursor.Clamp(n, n);
  PopupRow = Cursor.row;
  PopupColumn = Cursor.column;
  SetPopupItems();
  talvo::DialogService& signal = talvo::DialogService::Instance();
  if (clear) {
    if (Trl1->isEnabled())
      Trl1Click();
    else
      signal.Beep();
    return true;
  }
  const int d = k - Qt::Key_0;
  if (d > n || !DigitItems[d]->isVisible() || !DigitItems[d]->isEnabled()) {
    signal.Beep();
    return true;
  }
  if (MarkMode && !EditMode) {
    ToggleMark(d);
    return true;
  }
  ChooseDigit(d, [&signal] { signal.Beep(); });
  return true;
}

QRect TBuvosNegyzetCHild::CellRect(int row, int column) const { return drawing_.CellRect(row, column); }

void TBuvosNegyzetCHild::PaintCursor(QPainter& p) const {
  if (!CursorShown() || drawing_.Size() < 1 || BoardWidth <= 0) return;
  talvo::PaintCursorFrame(p, drawing_.InsideCell(Cursor.row, Cursor.column));
}

void TBuvosNegyzetCHild::PaintTip(QPainter& p) const {
  const talvo::steps::Step* tip = ShownTip();
  const int n = drawing_.Size();
  if (!tip || n < 1 || BoardWidth <= 0) return;
  for (int cell : tip->basis) talvo::PaintTipFrame(p, CellRect(cell / n + 1, cell % n + 1), false);
  for (const talvo::steps::Action& a : tip->actions)
    if (a.row >= 1 && a.row <= n && a.column >= 1 && a.column <= n)
      talvo::PaintTipFrame(p, CellRect(a.row, a.column), true);
}

void TBuvosNegyzetCHild::TipChanged() { Image1->update(); }

void TBuvosNegyzetCHild::ApplyTipActions(const std::vector<talvo::steps::Action>& actions) {
  talvo::magic::MagicCore& core = Core();
  const int n = core.Size();
  for (const talvo::steps::Action& a : actions) {
    if (a.row < 1 || a.row > n || a.column < 1 || a.column > n) continue;
    const uint8_t v = core.Cell(a.row, a.column);
    if (IsGiven(v)) continue;
    if (a.kind == talvo::steps::ActionKind::Clear && v != 0) core.ClearCell(a.row, a.column);
    if (a.kind == talvo::steps::ActionKind::Place && v == 0) {
      core.SetCell(a.row, a.column, a.value, false);
      // The pencil marks follow as after the player's own placement.
      marks_.ClearCell(a.row, a.column);
      if (talvo::OptionOn(talvo::PlayOption::MarksFollowPlacement))
        marks_.RemoveFromUnits(core, a.row, a.column, a.value);
    }
    // A candidate the step rules out leaves the cell's marks.
    if (a.kind == talvo::steps::ActionKind::Remove && v == 0 && a.value >= 1 && a.value <= n &&
        (marks_.At(a.row, a.column) & talvo::magic::DigitBit(a.value)))
      marks_.Toggle(a.row, a.column, a.value);
  }
  DrawBoard();
  if (Solved) ShowHandSuccess();
}

void TBuvosNegyzetCHild::CursorShownChanged() {
  // Only the cursor's cell: the board under it is as it was (a search starting or ending
  // would otherwise repaint the whole board for one frame).
  const int n = drawing_.Size();
  if (n < 1 || BoardWidth <= 0 || Cursor.row < 1 || Cursor.row > n || Cursor.column < 1 ||
      Cursor.column > n) {
    Image1->update();
    return;
  }
  Image1->update(CellRect(Cursor.row, Cursor.column));
}

talvo::MoveHistory::State TBuvosNegyzetCHild::MoveState() const {
  const talvo::magic::MagicCore& core = const_cast<TBuvosNegyzetCHild*>(this)->Core();
  const int n = core.Size();
  talvo::MoveHistory::State state;
  state.reserve(std::size_t(n) * n);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) state.push_back(core.Cell(r, c));
  // The pencil marks are hand moves too.
  marks_.AppendTo(state, n);
  return state;
}

void TBuvosNegyzetCHild::RestoreMoveState(const talvo::MoveHistory::State& state) {
  talvo::magic::MagicCore& core = Core();
  const int n = core.Size();
  if (!marks_.TakeFrom(state, std::size_t(n) * n, n)) return;
  // All changed cells are emptied first, so no digit is in a set twice on the way.
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c)
      if (core.Cell(r, c) != state[(r - 1) * n + (c - 1)] && core.Cell(r, c) != 0)
        core.ClearCell(r, c);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const uint8_t v = state[(r - 1) * n + (c - 1)];
      if (core.Cell(r, c) != v && v != 0)
        core.SetCell(r, c, CellDigit(v), IsGiven(v));
    }
  DrawBoard();
}

void TBuvosNegyzetCHild::Restart() {
  Core().Restart();
  marks_.Clear();
  DrawBoard();
}

void TBuvosNegyzetCHild::FillPencilMarks() {
  if (AutoRunning || EditMode) return;
  MoveScope move(*this);
  marks_.FillCandidates(Core());
  DrawBoard();
}

void TBuvosNegyzetCHild::ToggleMark(int d) {
  if (AutoRunning || !PopupCellValid() || d < 1 || d > Core().Size()) return;
  if (Core().Cell(PopupRow, PopupColumn) != 0) {
    talvo::DialogService::Instance().Beep();
    return;
  }
  MoveScope move(*this);
  marks_.Toggle(PopupRow, PopupColumn, d);
  DrawBoard();
}

void TBuvosNegyzetCHild::AddPlayRecords(talvo::position::Document& document) const {
  TMDIChild::AddPlayRecords(document);
  const int n = const_cast<TBuvosNegyzetCHild*>(this)->Core().Size();
  if (marks_.Any()) document.Add("marks", {}, marks_.Lines(n));
}

void TBuvosNegyzetCHild::TakePlayRecords(const talvo::position::Document& document) {
  TMDIChild::TakePlayRecords(document);
  marks_.Clear();
  // Marks that do not fit the board are left out; the position itself stands.
  const talvo::position::Record* marks = document.Find("marks");
  const int n = const_cast<TBuvosNegyzetCHild*>(this)->Core().Size();
  if (marks && !marks_.TakeLines(marks->lines, n)) marks_.Clear();
}

std::string TBuvosNegyzetCHild::PlayExtras() const {
  if (!marks_.Any()) return {};
  std::string text;
  const int n = const_cast<TBuvosNegyzetCHild*>(this)->Core().Size();
  for (const std::string& line : marks_.Lines(n)) text += line + '\n';
  return text;
}

std::string TBuvosNegyzetCHild::PuzzleContent() {
  std::string content;
  for (const std::string& line : Core().GivenLines()) content += line + '\n';
  return content;
}

void TBuvosNegyzetCHild::SavePuzzle() {
  if (CaptionNamesNoFile()) {
    SavePuzzleAs();
    return;
  }
  std::string bytes;
  if (SaveBytes(bytes)) WritePuzzleFile(bytes);
}

bool TBuvosNegyzetCHild::SaveBytes(std::string& bytes) {
  // In play the puzzle file gets the puzzle alone: the moves are no givens (a position file
  // keeps them).
  return EditMode ? Core().Write(bytes) : Core().WriteGivens(bytes);
}

bool TBuvosNegyzetCHild::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1) {
    if (event->type() == QEvent::Resize) Panel1Resize();
    return false;
  }
  if (watched == Image1) {
    switch (event->type()) {
      case QEvent::Paint: {
        QPainter p(Image1);
        PaintScreen(p, static_cast<QPaintEvent*>(event)->region());
        // The cursor goes over the picture, never into it (captures do not show it).
        p.setClipping(false);
        PaintTip(p);
        PaintCursor(p);
        return true;
      }
      case QEvent::KeyPress:
        if (BoardRefusesKey(*static_cast<QKeyEvent*>(event))) return true;
        return BoardKey(*static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress: {
        // A click puts the cursor on the cell under the pointer.
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->position().toPoint();
        const int n = Core().Size();
        if (!BoardBusy() && n > 0 && BoardWidth > 0 && BoardHeight > 0 &&
            QRect(0, 0, BoardWidth, BoardHeight).contains(pos)) {
          Cursor.row = n * pos.y() / BoardHeight + 1;
          Cursor.column = n * pos.x() / BoardWidth + 1;
          Image1->update();
        }
        return false;
      }
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        Image1MouseMove(me->position().toPoint().x(), me->position().toPoint().y());
        return false;
      }
      case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(event);
        if (BoardBusy()) return true;
        if (ce->reason() == QContextMenuEvent::Mouse) {
          Image1MouseMove(ce->pos().x(), ce->pos().y());
          PopupMenu1->popup(ce->globalPos());
        } else {
          // The menu key opens the popup on the cursor's cell.
          const QPoint at = CellRect(Cursor.row, Cursor.column).center();
          Image1MouseMove(at.x(), at.y());
          PopupMenu1->popup(Image1->mapToGlobal(at));
        }
        return true;
      }
      default:
        return false;
    }
  }
  return TMDIChild::eventFilter(watched, event);
}
