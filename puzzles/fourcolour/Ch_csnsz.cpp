#include "Ch_csnsz.h"

#include <QIcon>
#include <QPixmap>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "DialogService.h"
#include "MapExport.h"
#include "Regions.h"
#include "UnConst.h"
#include "MapColours.h"
#include "MapDrawing.h"
#include "PlayOptions.h"
#include "UnSiker.h"
#include "UnSzoveg.h"

using talvo::fourcolour::TAreaLabel;
using talvo::fourcolour::TMapCell;

namespace {

// Changed parts of the picture beyond this many are painted as the one rectangle round them.
constexpr int kMostParts = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Image1

TNegySzinImage::TNegySzinImage(TCsakNegySzinCHild* owner, QWidget* parent)
    : QWidget(parent), owner_(owner) {
  setObjectName(QStringLiteral("Image1"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void TNegySzinImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, owner_->CurrentImage());
  owner_->PaintTip(p);
  owner_->PaintCursor(p);
}

void TNegySzinImage::keyPressEvent(QKeyEvent* event) {
  if (owner_->BoardRefusesKey(*event)) return;
  if (!owner_->BoardKey(*event)) QWidget::keyPressEvent(event);
}

void TNegySzinImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  owner_->Image1MouseMove(pos.x(), pos.y());
}

void TNegySzinImage::mousePressEvent(QMouseEvent* event) {
  // A double click's own event follows its second press; any other press starts afresh.
  skipRelease_ = false;
  // A click puts the cursor on the cell under the pointer.
  const QPoint pos = event->position().toPoint();
  TCsakNegySzinCHild& w = *owner_;
  if (!w.BoardBusy() && w.CellWidth > 0 && w.CellHeight > 0 && rect().contains(pos) &&
      w.Map().Inside(pos.x() / w.CellWidth + 1, pos.y() / w.CellHeight + 1)) {
    w.Cursor.column = pos.x() / w.CellWidth + 1;
    w.Cursor.row = pos.y() / w.CellHeight + 1;
    update();
  }
}

void TNegySzinImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (skipRelease_) {
    skipRelease_ = false;
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (!rect().contains(pos)) return;  // a click ends over the control
  owner_->Image1MouseMove(pos.x(), pos.y());
  owner_->Image1Click();
}

void TNegySzinImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) skipRelease_ = true;
}

void TNegySzinImage::contextMenuEvent(QContextMenuEvent* event) {
  if (owner_->BoardBusy()) return;
  QPoint at = event->pos();
  QPoint global = event->globalPos();
  // The menu key opens the popup on the cursor's cell.
  const TCsakNegySzinCHild& w = *owner_;
  if (event->reason() != QContextMenuEvent::Mouse && w.CellWidth > 0) {
    at = QPoint((w.Cursor.column - 1) * w.CellWidth + w.CellWidth / 2,
                (w.Cursor.row - 1) * w.CellHeight + w.CellHeight / 2);
    global = mapToGlobal(at);
  }
  owner_->Image1MouseMove(at.x(), at.y());
  owner_->PopupMenu1Popup();
  owner_->PopupMenu1->popup(global);
}

// ---------------------------------------------------------------------------------------------
// The window

TCsakNegySzinCHild::TCsakNegySzinCHild(QWidget* parent)
    : TMDIChild(parent), drawing_(std::make_unique<talvo::fourcolour::MapDrawing>()) {
  setObjectName(QStringLiteral("CsakNegySzinCHild"));
  // The design size: the strip and a panel of 431 x 320.
  SetDesignSize(431, 345);
  Panel1 = AddPanel(ClientLayout, QColor(227, 227, 227));  // cl3DLight

  Image1 = new TNegySzinImage(this, Panel1);
  Image1->setGeometry(0, 0, 0, 0);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Trl1 = PopupMenu1->addAction(QStringLiteral("Töröl"));
  N1 = PopupMenu1->addSeparator();
  N31 = PopupMenu1->addAction(QStringLiteral("Kék"));
  N11 = PopupMenu1->addAction(QStringLiteral("Piros"));
  N41 = PopupMenu1->addAction(QStringLiteral("Sárga"));
  N21 = PopupMenu1->addAction(QStringLiteral("Zöld"));
  Trl1->setObjectName(QStringLiteral("Trl1"));
  N1->setObjectName(QStringLiteral("N1"));
  N31->setObjectName(QStringLiteral("N31"));
  N11->setObjectName(QStringLiteral("N11"));
  N41->setObjectName(QStringLiteral("N41"));
  N21->setObjectName(QStringLiteral("N21"));
  connect(Trl1, &QAction::triggered, this, [this] { Trl1Click(); });
  connect(N31, &QAction::triggered, this, [this] { N31Click(); });
  connect(N11, &QAction::triggered, this, [this] { N11Click(); });
  connect(N41, &QAction::triggered, this, [this] { N41Click(); });
  connect(N21, &QAction::triggered, this, [this] { N21Click(); });
}

TCsakNegySzinCHild::~TCsakNegySzinCHild() = default;

bool TCsakNegySzinCHild::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resize();
  return TMDIChild::eventFilter(watched, event);
}

QString TCsakNegySzinCHild::TooManyAreasText() {
  return QStringLiteral("A térképen 999-nél több számozott terület van,") + QChar(13) +
         QStringLiteral("ezért nem menthető!");
}

// ---------------------------------------------------------------------------------------------
// File

void TCsakNegySzinCHild::SavePuzzle() {
  saveFailed_ = false;
  if (CaptionNamesNoFile()) {
    SavePuzzleAs();
    // A failure inside the save under the new name ends the whole save, reported once.
    if (saveFailed_) return;
  }
  if (CaptionNamesNoFile()) return;
  const talvo::MoveHistory::State before = map_.CellBytes();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShapeForSave(map_);
  QApplication::restoreOverrideCursor();
  // Labels the save changes were never a move.
  if (map_.CellBytes() != before) ClearMoves();
  std::string bytes;
  if (!map_.Write(bytes)) {
    saveFailed_ = true;
    ShowMessageText(TooManyAreasText());
    return;
  }
  if (!WritePuzzleFile(bytes)) saveFailed_ = true;
}

void TCsakNegySzinCHild::ShapeForSave(talvo::fourcolour::TNegySzinMap& map) const {
  // In play the map is written with the areas it was read with, the player's colours left
  // out (a position file keeps them); in edit mode the areas come from the walls drawn.
  if (!EditMode) return;
  map.RebuildAreas();
}

bool TCsakNegySzinCHild::SaveBytes(std::string& bytes) {
  talvo::fourcolour::TNegySzinMap map = map_;
  ShapeForSave(map);
  return map.Write(bytes);
}

void TCsakNegySzinCHild::ExportToExcel() {
  talvo::fourcolour::ExportMap(this, Caption(), map_,
                               talvo::OptionOn(talvo::PlayOption::ColourMarks));
}

std::unique_ptr<talvo::drawing::BoardDrawing> TCsakNegySzinCHild::MakeDrawing(
    const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
    const talvo::drawing::BoardStyle& style) {
  const auto& map = static_cast<const talvo::fourcolour::TNegySzinMap&>(core);
  if (map.MapCols() <= 0 || map.MapRows() <= 0) return nullptr;
  return std::make_unique<talvo::fourcolour::MapDrawing>(
      map, solution, style, style.screenColours && talvo::OptionOn(talvo::PlayOption::ColourMarks));
}

const TPuzzleFiles& TCsakNegySzinCHild::KindFiles() {
  static const TPuzzleFiles files{QStringLiteral(".cns"),
                                  QStringLiteral("Csak négy szín (*.cns)|*.cns"), &NegySzinDir};
  return files;
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool TCsakNegySzinCHild::LayoutAndDraw() {
  if (!map_.SizeValid()) return false;
  const int32_t cols = map_.MapCols(), rows = map_.MapRows();
  const int pw = Panel1->width(), ph = Panel1->height();
  const int w = pw - 20, h = ph - 20;
  const int cell = std::min(w / cols, h / rows);
  if (cell >= 1) {
    CellWidth = cell;
    CellHeight = cell;
    ImageWidth = CellWidth * cols;
    ImageHeight = CellHeight * rows;
    ImageLeft = (pw - 10 - ImageWidth) / 2 + 5;
    ImageTop = (ph - 10 - ImageHeight) / 2 + 5;
    const QRect place(ImageLeft, ImageTop, ImageWidth, ImageHeight);
    if (Image1->geometry() != place) Image1->setGeometry(place);
  }
  Solved = map_.AllCellsColoured();
  // The picture is redrawn only when what it shows changed.
  Snapshot& s = drawing_->Picture();
  bool changed = s.valid != (CellWidth >= 1) || s.cols != cols || s.rows != rows ||
                 s.cellSize != CellWidth || s.editMode != EditMode ||
                 s.colourMarks != talvo::OptionOn(talvo::PlayOption::ColourMarks) ||
                 s.mistakes != talvo::OptionOn(talvo::PlayOption::ShowMistakes);
  s.valid = CellWidth >= 1;
  s.cols = cols;
  s.rows = rows;
  s.cellSize = CellWidth;
  s.width = CellWidth * cols;
  s.height = CellWidth * rows;
  s.editMode = EditMode;
  s.colourMarks = talvo::OptionOn(talvo::PlayOption::ColourMarks);
  s.mistakes = talvo::OptionOn(talvo::PlayOption::ShowMistakes);
  // The map's rows and columns with the blank ring round them, which the borders read. In
  // play, only the cells that changed are painted again (with the borders on their right and
  // bottom edges, which lie in the next cells): a search changes a few areas between two
  // pictures.
  const bool parts = !changed && !s.editMode;
  // A row's neighbouring changed cells as one rectangle: their own rectangles overlap by the
  // border between them.
  std::vector<QRect> runs;
  const QRect picture(0, 0, s.width, s.height);
  const std::size_t rowBytes = sizeof(talvo::fourcolour::TMapCell) * (cols + 2);
  for (int r = 0; r <= rows + 1; ++r) {
    if (std::memcmp(s.grid[r], map_.Grid()[r], rowBytes) == 0) continue;
    if (parts) {
      const auto cellChanged = [&](int c) {
        return std::memcmp(&s.grid[r][c], &map_.Grid()[r][c], sizeof(TMapCell)) != 0;
      };
      talvo::fourcolour::ForEachRun(
          0, cols + 1, cellChanged, [&](int, int c) { return cellChanged(c); },
          [&](int first, int last) {
            const QRect run =
                (drawing_->CellRect(r, first) | drawing_->CellRect(r, last)).adjusted(0, 0, 1, 1) &
                picture;
            if (!run.isEmpty()) runs.push_back(run);
          });
    }
    std::memcpy(s.grid[r], map_.Grid()[r], rowBytes);
    changed = true;
  }
  QRegion area = talvo::UnionOf(runs.data(), runs.size());
  if (!changed) return Solved;
  if (!parts) {
    imageDirty_ = true;
    dirty_ = QRegion();
    Image1->update();
  } else if (!area.isEmpty()) {
    // A region of many rectangles as the one round them: the toolkit paints and copies a
    // region to the screen line by line.
    if (area.rectCount() > kMostParts) area = area.boundingRect();
    if (!imageDirty_) {
      // Changes gathered while nothing is painted (a hidden window) stay a few rectangles.
      dirty_ += area;
      if (dirty_.rectCount() > kMostParts) dirty_ = dirty_.boundingRect();
    }
    Image1->update(area);
  }
  return Solved;
}

void TCsakNegySzinCHild::RenderSnapshot() {
  const Snapshot& s = drawing_->Picture();
  if (!s.valid || s.width <= 0 || s.height <= 0) {
    image_ = QImage();
    imageDirty_ = false;
    dirty_ = QRegion();
    return;
  }
  // Drawn at the screen's pixel density, in the logical pixels the layout uses.
  const qreal dpr = Image1->devicePixelRatioF();
  const QSize device = (QSizeF(s.width, s.height) * dpr).toSize();
  const bool newImage = image_.size() != device || image_.devicePixelRatio() != dpr;
  if (newImage) {
    image_ = QImage(device, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
  }
  // Parts are painted only at a whole pixel ratio, where a part's edge is a pixel's edge.
  if (newImage || dpr != std::floor(dpr)) imageDirty_ = true;
  if (imageDirty_) image_.fill(Qt::white);
  QPainter p(&image_);
  if (imageDirty_) {
    drawing_->PaintPicture(p, QRect(0, 0, s.width, s.height));
  } else {
    for (const QRect& part : dirty_) {
      p.setClipRect(part);
      p.fillRect(part, Qt::white);
      drawing_->PaintPicture(p, part);
    }
  }
  p.end();
  imageDirty_ = false;
  dirty_ = QRegion();
}

void TCsakNegySzinCHild::SetPopupIcons() {
  const bool on = talvo::OptionOn(talvo::PlayOption::ColourMarks);
  if (popupIconsFor_ == int(on)) return;
  popupIconsFor_ = int(on);
  QAction* byColour[5] = {nullptr, N11, N21, N31, N41};
  for (int c = 1; c <= 4; ++c) {
    if (!on) {
      byColour[c]->setIcon(QIcon());
      continue;
    }
    QPixmap swatch(32, 32);
    swatch.setDevicePixelRatio(2);
    QPainter p(&swatch);
    const QRect box(0, 0, 16, 16);
    p.fillRect(box, talvo::fourcolour::SafeColour(c));
    const Qt::BrushStyle style = talvo::fourcolour::SafePattern(c);
    if (style != Qt::NoBrush) p.fillRect(box, QBrush(talvo::fourcolour::SafeInk(c), style));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(talvo::fourcolour::SafeInk(c));
    p.drawText(box, Qt::AlignCenter, QString(QChar(talvo::fourcolour::kColourLetters[c])));
    p.setPen(Qt::black);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.end();
    byColour[c]->setIcon(QIcon(swatch));
  }
}

void TCsakNegySzinCHild::OptionsChanged() {
  LayoutAndDraw();
  SetPopupIcons();
}

const QImage& TCsakNegySzinCHild::CurrentImage() {
  if (imageDirty_ || !dirty_.isEmpty()) RenderSnapshot();
  return image_;
}

QImage TCsakNegySzinCHild::RenderPicture() {
  imageDirty_ = true;
  return CurrentImage();
}

// ---------------------------------------------------------------------------------------------
// Playing

void TCsakNegySzinCHild::AutoSolve() {
  map_.SetEditMode(EditMode);
  TMDIChild::AutoSolve();
}

void TCsakNegySzinCHild::Restart() {
  map_.Restart();
  LayoutAndDraw();
}

void TCsakNegySzinCHild::FormActivate() {
  LayoutAndDraw();
  GiveKeysTo(Image1);
  NotifyMainWindow();
}

void TCsakNegySzinCHild::Image1MouseMove(int x, int y) {
  MouseX = x;
  MouseY = y;
}

void TCsakNegySzinCHild::PopupMenu1Popup() {
  SetPopupIcons();
  for (QAction* item : {N31, N11, N41, N21}) {
    item->setVisible(true);
    item->setEnabled(false);
  }
  Trl1->setEnabled(false);
  // Nothing is offered before a layout, off the map, or while the search runs.
  if (CellWidth <= 0 || CellHeight <= 0) return;
  PopupColumn = MouseX / CellWidth + 1;
  PopupRow = MouseY / CellHeight + 1;
  if (AutoRunning || !map_.Inside(PopupColumn, PopupRow)) return;
  // The cursor goes where the popup was opened.
  Cursor.column = PopupColumn;
  Cursor.row = PopupRow;
  Image1->update();
  SetPopupItems();
}

void TCsakNegySzinCHild::SetPopupItems() {
  for (QAction* item : {N31, N11, N41, N21}) {
    item->setVisible(true);
    item->setEnabled(false);
  }
  Trl1->setEnabled(false);
  if (AutoRunning || !map_.Inside(PopupColumn, PopupRow)) return;

  const TMapCell& cell = map_.Cell(PopupColumn, PopupRow);
  const bool letter = cell.Area.IsLetterLabel();
  const int colour = cell.Colour;
  Trl1->setEnabled(colour != 0 && (EditMode || !letter));
  if (!EditMode && letter) return;
  QAction* byColour[5] = {nullptr, N11, N21, N31, N41};
  for (int c = 1; c <= 4; ++c) byColour[c]->setEnabled(c != colour);
  for (int c = 1; c <= 4; ++c)
    byColour[c]->setVisible(!HintMode || map_.ColourAllowed(PopupColumn, PopupRow, c));
}

void TCsakNegySzinCHild::ColourCommand(int colour) {
  if (AutoRunning || !map_.Inside(PopupColumn, PopupRow)) return;
  MoveScope move(*this);
  if (map_.ColourAllowed(PopupColumn, PopupRow, colour))
    map_.ColourArea(PopupColumn, PopupRow, colour, EditMode);
  else
    ShowMessageText(QChar(13) + QStringLiteral("Hibás lépés!"));
  LayoutAndDraw();
  if (Solved) ShowHandSuccess();
}

void TCsakNegySzinCHild::Trl1Click() {
  if (AutoRunning || !map_.Inside(PopupColumn, PopupRow)) return;
  MoveScope move(*this);
  map_.ColourArea(PopupColumn, PopupRow, 0, EditMode);
  LayoutAndDraw();
}

void TCsakNegySzinCHild::SetNewPuzzleSize(const std::vector<int32_t>& answers) {
  // Rows first, as the frame asks them.
  map_.SetSize(answers.at(1), answers.at(0));
}

// ---------------------------------------------------------------------------------------------
// Editing

void TCsakNegySzinCHild::RebuildAreas() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  map_.RebuildAreas();
  QApplication::restoreOverrideCursor();
}

void TCsakNegySzinCHild::EnterEditMode() {
  if (AutoRunning) return;  // the search owns the map while it runs
  Restart();
  map_.DeriveWalls();
  LayoutAndDraw();
}

void TCsakNegySzinCHild::Image1Click() {
  if (!EditMode || AutoRunning) return;
  MoveScope move(*this);
  if (!map_.ToggleWallAt(MouseX, MouseY, CellWidth)) return;
  WallChanged();
}

void TCsakNegySzinCHild::WallChanged() {
  RebuildAreas();
  LayoutAndDraw();
}

// ---------------------------------------------------------------------------------------------
// Keys and moves taken back

bool TCsakNegySzinCHild::BoardKey(const QKeyEvent& key) {
  // While the search colours the map, the keys do nothing.
  if (AutoRunning || !map_.SizeValid()) return false;
  const int rows = map_.MapRows(), cols = map_.MapCols();
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  talvo::DialogService& signal = talvo::DialogService::Instance();
  Cursor.Clamp(rows, cols);
  if (talvo::IsCursorKey(key.key())) {
    if (mods == Qt::ShiftModifier) {
      // The wall editor: Shift with an arrow toggles that side of the cell.
      using Side = talvo::fourcolour::TNegySzinMap::Side;
      Side side;
      switch (key.key()) {
        case Qt::Key_Up: side = Side::Top; break;
        case Qt::Key_Right: side = Side::Right; break;
        case Qt::Key_Down: side = Side::Bottom; break;
        case Qt::Key_Left: side = Side::Left; break;
        default: return false;
      }
      if (!EditMode) {
        signal.Beep();
        return true;
      }
      MoveScope move(*this);
      if (map_.ToggleWall(Cursor.column, Cursor.row, side)) WallChanged();
      return true;
    }
    if (mods & ~Qt::ControlModifier) return false;
    if (Cursor.Move(key, rows, cols, 5)) Image1->update();
    return true;
  }
  if (HistoryKey(&key)) return true;
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  int colour = -1;
  switch (key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace: colour = 0; break;
    case Qt::Key_1: case Qt::Key_P: colour = 1; break;
    case Qt::Key_2: case Qt::Key_Z: colour = 2; break;
    case Qt::Key_3: case Qt::Key_K: colour = 3; break;
    case Qt::Key_4: case Qt::Key_S: colour = 4; break;
    default: return false;
  }
  PopupColumn = Cursor.column;
  PopupRow = Cursor.row;
  SetPopupItems();
  QAction* const items[5] = {Trl1, N11, N21, N31, N41};
  QAction* item = items[colour];
  // A colour a touching area has is refused with a beep, as every refused key is; the popup's
  // item says it in the message window.
  if (!item->isVisible() || !item->isEnabled() ||
      (colour != 0 && !map_.ColourAllowed(PopupColumn, PopupRow, colour))) {
    signal.Beep();
    return true;
  }
  if (colour == 0)
    Trl1Click();
  else
    ColourCommand(colour);
  return true;
}

QRect TCsakNegySzinCHild::CursorCell() const {
  const Snapshot& s = drawing_->Picture();
  if (!s.valid || s.cellSize <= 0 || Cursor.row < 1 || Cursor.row > s.rows || Cursor.column < 1 ||
      Cursor.column > s.cols)
    return {};
  return drawing_->CellRect(Cursor.row, Cursor.column);
}

void TCsakNegySzinCHild::PaintCursor(QPainter& p) const {
  const QRect cell = CursorCell();
  if (!CursorShown() || cell.isNull()) return;
  // Clear of the area borders (the pixel on a cell's right and bottom edge) and the walls.
  talvo::PaintCursorFrame(p, cell.adjusted(1, 1, -1, -1));
}

std::vector<int> TCsakNegySzinCHild::CellAreas() const {
  std::vector<talvo::fourcolour::TAreaLabel> labels;
  std::vector<int> areas;
  for (int r = 1; r <= map_.MapRows(); ++r)
    for (int c = 1; c <= map_.MapCols(); ++c) {
      const auto& label = map_.Cell(c, r).Area;
      const auto at = std::find(labels.begin(), labels.end(), label);
      areas.push_back(int(at - labels.begin()));
      if (at == labels.end()) labels.push_back(label);
    }
  return areas;
}

void TCsakNegySzinCHild::PaintTip(QPainter& p) const {
  const talvo::steps::Step* tip = ShownTip();
  const Snapshot& s = drawing_->Picture();
  if (!tip || !s.valid || s.cellSize <= 0 || s.cols != map_.MapCols() || s.rows != map_.MapRows())
    return;
  const std::vector<int> areas = CellAreas();
  // Each marked area is outlined: every cell edge that borders another area or the map's.
  const int maxArea = areas.empty() ? 0 : *std::max_element(areas.begin(), areas.end());
  std::vector<int> mark(maxArea + 1, 0);  // by area: 1 rests on, 2 changes
  auto markArea = [&](int area, int how) {
    if (area >= 0 && area <= maxArea) mark[area] = std::max(mark[area], how);
  };
  for (int area : tip->basis) markArea(area, 1);
  for (const talvo::steps::Action& a : tip->actions) {
    if (a.kind == talvo::steps::ActionKind::Colour) markArea(a.row, 2);
    if (a.kind == talvo::steps::ActionKind::Clear && map_.Inside(a.column, a.row))
      markArea(areas[(a.row - 1) * s.cols + (a.column - 1)], 2);
  }
  const int cw = s.cellSize, t = cw >= 12 ? 3 : 1;
  auto areaAt = [&](int r, int c) {
    return (r < 1 || r > s.rows || c < 1 || c > s.cols) ? -1 : areas[(r - 1) * s.cols + (c - 1)];
  };
  for (int r = 1; r <= s.rows; ++r)
    for (int c = 1; c <= s.cols; ++c) {
      const int area = areaAt(r, c);
      if (mark[area] == 0) continue;
      const QColor colour = mark[area] == 2 ? QColor(255, 128, 0) : QColor(20, 90, 230);
      const QPoint at = drawing_->CellRect(r, c).topLeft();
      const int x = at.x(), y = at.y();
      if (areaAt(r - 1, c) != area) p.fillRect(x, y, cw, t, colour);
      if (areaAt(r + 1, c) != area) p.fillRect(x, y + cw - t, cw, t, colour);
      if (areaAt(r, c - 1) != area) p.fillRect(x, y, t, cw, colour);
      if (areaAt(r, c + 1) != area) p.fillRect(x + cw - t, y, t, cw, colour);
    }
}

void TCsakNegySzinCHild::TipChanged() { Image1->update(); }

void TCsakNegySzinCHild::ApplyTipActions(const std::vector<talvo::steps::Action>& actions) {
  const std::vector<int> areas = CellAreas();
  for (const talvo::steps::Action& a : actions) {
    if (a.kind == talvo::steps::ActionKind::Clear && map_.Inside(a.column, a.row)) {
      map_.ColourArea(a.column, a.row, 0, false);
      continue;
    }
    if (a.kind != talvo::steps::ActionKind::Colour) continue;
    // The area's first cell takes the colour for the whole area.
    for (std::size_t k = 0; k < areas.size(); ++k)
      if (areas[k] == a.row) {
        const int col = int(k) % map_.MapCols() + 1, row = int(k) / map_.MapCols() + 1;
        if (map_.ColourAllowed(col, row, a.value)) map_.ColourArea(col, row, a.value, false);
        break;
      }
  }
  LayoutAndDraw();
  if (Solved) ShowHandSuccess();
}

void TCsakNegySzinCHild::CursorShownChanged() {
  // Only the cursor's cell: the map under it is as it was.
  const QRect cell = CursorCell();
  if (cell.isNull())
    Image1->update();
  else
    Image1->update(cell);
}

void TCsakNegySzinCHild::RestoreMoveState(const talvo::MoveHistory::State& state) {
  if (map_.SetCellBytes(state)) LayoutAndDraw();
}
