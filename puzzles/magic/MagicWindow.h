#pragma once
// TBuvosNegyzetCHild: what the two magic-square windows share. It works on the core the
// kind's window owns and hands out through Core(); it owns the panel with the board
// picture, the board popup and its moves, the open and save operations, and the drawing;
// a kind adds its core and its size rules, and names its board's lines (regions or
// diagonals), from which the drawing takes its few differences (font size, shading, frame
// inset, region lines).
//
// A redraw (DrawBoard) only computes the layout figures, sets Solved and records what to
// show in the board's drawing (MagicDrawing, the one the print uses too); the picture itself
// is painted through that drawing when Image1 is painted, or at once by RenderBoard(). Only
// what changed is painted again: the digits of the cells that changed, from the drawing's
// pictures of each digit made once per size, colour and pixel ratio.

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>

#include "BoardCursor.h"
#include "Childwin.h"
#include "DialogService.h"
#include "MagicCore.h"
#include "MagicDrawing.h"
#include "PencilMarks.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPainter;

class TBuvosNegyzetCHild : public TMDIChild {
  Q_OBJECT

public:
  ~TBuvosNegyzetCHild() override;

  // The form's controls.
  QWidget* Panel1 = nullptr;
  QWidget* Image1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Trl1 = nullptr;
  QAction* N1 = nullptr;
  QAction* N11 = nullptr;
  QAction* N21 = nullptr;
  QAction* N31 = nullptr;
  QAction* N41 = nullptr;
  QAction* N51 = nullptr;
  QAction* N61 = nullptr;
  QAction* N71 = nullptr;
  QAction* N81 = nullptr;
  QAction* N91 = nullptr;
  // DigitItems[d] is the item of digit d (N11 .. N91); index 0 is unused.
  QAction* DigitItems[talvo::magic::kMaxSize + 1] = {};

  int32_t ImageLeft = 0;
  int32_t ImageTop = 0;
  int32_t BoardWidth = 0;
  int32_t BoardHeight = 0;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  // The cell the popup picked, 1..N; 0 when it picked none.
  int32_t PopupColumn = 0;
  int32_t PopupRow = 0;
  // The digits' font size in points, as the last DrawBoard computed it.
  int32_t FontPointSize = 0;
  // The keyboard cursor: the cell the keys act on.
  talvo::BoardCursor Cursor;

  // The kind window's own core.
  talvo::magic::MagicCore& Core() override = 0;

  // Reads the file named by the caption; a name that names no file gives an empty board.

  // Resizes, repositions and redraws the board picture; recomputes Solved.
  void DrawBoard();
  // The picture of the board as last drawn, painted now.
  QImage RenderBoard();

  void FormActivate() override;
  void Panel1Resize();
  void Image1MouseMove(int x, int y);
  void PopupMenu1Popup();
  void Trl1Click();
  void N11Click(QAction* item);
  // A key on the board: a cursor key moves the cursor; a digit 1..N is the digit's item at
  // the cursor, Delete, Backspace and 0 are "Töröl" there, through the popup's own rules
  // (what the popup would not offer or would refuse only beeps). True when taken.
  bool BoardKey(const QKeyEvent& key);
  // The cell (row, column) as it lies in Image1.
  QRect CellRect(int row, int column) const;

  void SavePuzzle() override;
  void Restart() override;

  // The player's pencil marks.
  const talvo::magic::PencilMarks& Marks() const { return marks_; }
  bool HasPencilMarks() const override { return true; }
  void FillPencilMarks() override;
  // Toggles digit d's mark in the cell PopupRow, PopupColumn as a hand move; a filled cell
  // takes no marks (a beep).
  void ToggleMark(int d);
  std::string PuzzleContent() override;

protected:
  void AddPlayRecords(talvo::position::Document& document) const override;
  void TakePlayRecords(const talvo::position::Document& document) override;
  std::string PlayExtras() const override;

public:

  QSize sizeHint() const override { return {431, 345}; }

protected:
  // `kind` 1 or 2 names the files (*.bv1, *.bv2) and their dialog filter; `directory` is the
  // kind's directory string. Nothing here reaches Core(): the kind's core is built after.
  // `lines`: the kind's regions or diagonals, as its board is drawn.
  TBuvosNegyzetCHild(QWidget* parent, talvo::magic::MagicLines lines);

  // The heavier lines after the grid (magic 1's regions), on the picture of w x h pixels.
  virtual void PaintRegionLines(QPainter& p, int w, int h) const;

  void RedrawBoard() override { DrawBoard(); }
  bool SaveBytes(std::string& bytes) override;

  bool eventFilter(QObject* watched, QEvent* event) override;

  // An axis-parallel line from (x1, y1) to (x2, y2) in the painter's pen colour and width
  // (1 or 2): a thin line leaves out its end point, a thick one has rounded ends.
  static void LineTo(QPainter& p, int x1, int y1, int x2, int y2) {
    talvo::magic::MagicDrawing::LineTo(p, x1, y1, x2, y2);
  }

  talvo::MoveHistory::State MoveState() const override;
  void RestoreMoveState(const talvo::MoveHistory::State& state) override;
  void CursorShownChanged() override;
  void ApplyTipActions(const std::vector<talvo::steps::Action>& actions) override;
  void TipChanged() override;
  // The part of the picture (logical pixels) to paint again at the next paint.
  void InvalidateArea(const QRegion& area);

private:
  // Paints the parts that changed since the last paint, or the whole picture.
  void PaintPicture();
  // The picture's layers, in the order they cover each other, within `area`.
  void PaintLayers(QPainter& p, const QRegion& area);
  // Whether, in the picture just painted whole, every cell's box holds its own digit over
  // its brush and nothing else, whatever the cell shows: then a cell that changes is
  // painted by itself.
  bool CellsStandApart();
  // The cells changed since the last picture, or shown on the screen before it, each in
  // its box alone.
  void PaintChangedCells();
  void ForgetUnpaintedCells();
  // The parts of `area` of the widget, from the picture or, for a changed cell's box, from
  // the cell's tile.
  void PaintScreen(QPainter& p, const QRegion& area);
  // The cell whose box `part` is exactly, when the screen does not show its change yet.
  bool UnpaintedCellAt(const QRect& part, int& row, int& column) const;
  // Whether the picture has the board's size at pixel ratio `dpr`.
  bool PictureFits(qreal dpr) const;
  // The tile of the digit cell (row, column) shows, over `brush`, at the picture's pixel
  // ratio; none for an empty cell.
  const QImage* CellTile(int row, int column, const QColor& brush) const;
  bool PopupCellValid();
  // The items' states for the cell PopupRow, PopupColumn.
  void SetPopupItems();
  // The digit item's move; `refused` runs when the digit does not fit.
  template <class Refused>
  void ChooseDigit(int d, Refused refused);
  // The cursor's frame over the picture, when the cursor is shown.
  void PaintCursor(QPainter& p) const;
  // Tipp's frames over the picture, when a step is shown.
  void PaintTip(QPainter& p) const;

  // What the last DrawBoard recorded for painting.
  // The save dialog's default extension ("bv1", "bv2") and filter; the directory string.

  // The board as the picture shows it, and how it is drawn.
  talvo::magic::MagicDrawing drawing_;
  QImage image_;
  // The whole picture is to be painted again; else only `dirty_`.
  bool imageDirty_ = true;
  QRegion dirty_;
  // The cells whose change neither the screen nor the picture shows yet.
  bool unpainted_[talvo::magic::kMaxSize + 1][talvo::magic::kMaxSize + 1] = {};
  // The cells whose change the screen shows and the picture does not yet.
  bool pictureBehind_[talvo::magic::kMaxSize + 1][talvo::magic::kMaxSize + 1] = {};
  // Set by CellsStandApart at each whole picture.
  bool cellsApart_ = false;
  talvo::magic::PencilMarks marks_;
  // Finds the cells whose digit repeats in one of their units anew, framed in red while the
  // option asks (a file may bring such digits; no move makes them); true when they differ
  // from what the picture shows.
  bool FindClashes();
};
