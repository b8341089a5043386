#pragma once
// TCsakNegySzinCHild: the four-colour puzzle window. It holds the map (TNegySzinMap) and puts
// it on the screen: the picture fitted into Panel1, colouring through the popup menu, hints, the
// search of Auto, and map editing by walls in edit mode.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "BoardCursor.h"
#include "Childwin.h"
#include "MapDrawing.h"
#include "NegySzinMap.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPainter;
class TCsakNegySzinCHild;

// Image1: shows the map picture and hands the pointer to the window.
class TNegySzinImage : public QWidget {
  Q_OBJECT
public:
  explicit TNegySzinImage(TCsakNegySzinCHild* owner, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  TCsakNegySzinCHild* owner_;
  // The release that ends a double click is no click of its own.
  bool skipRelease_ = false;
};

class TCsakNegySzinCHild : public TMDIChild {
  Q_OBJECT
public:
  explicit TCsakNegySzinCHild(QWidget* parent = nullptr);
  ~TCsakNegySzinCHild() override;

  QWidget* Panel1 = nullptr;
  TNegySzinImage* Image1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Trl1 = nullptr;  // "Töröl"
  QAction* N1 = nullptr;    // separator
  QAction* N31 = nullptr;   // "Kék"
  QAction* N11 = nullptr;   // "Piros"
  QAction* N41 = nullptr;   // "Sárga"
  QAction* N21 = nullptr;   // "Zöld"

  int32_t ImageLeft = 0;
  int32_t ImageTop = 0;
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  int32_t PopupColumn = 0;
  int32_t PopupRow = 0;
  // The keyboard cursor: the cell the keys act on.
  talvo::BoardCursor Cursor;

  // Lays the picture out in Panel1, records what to draw, and sets Solved to whether every
  // cell is coloured, which it returns. A map size outside 1..32 is never laid out, and a
  // panel too small for one-pixel cells keeps the last layout.
  bool LayoutAndDraw();

  void SavePuzzle() override;
  // The kind's files; the table of kinds takes them from here too.
  static const TPuzzleFiles& KindFiles();
  const TPuzzleFiles& Files() const override { return KindFiles(); }
  // The map as the puzzle core Auto searches.
  talvo::PuzzleCore& Core() override { return map_; }
  const talvo::fourcolour::TNegySzinMap& Map() const { return map_; }
  void SetNewPuzzleSize(const std::vector<int32_t>& answers) override;
  void NewPuzzleEditMode() override { LayoutAndDraw(); }
  // The search colours given areas as edit mode does while the window is in edit mode.
  void AutoSolve() override;
  void ExportToExcel() override;
  // The board's drawing on paper (the table of kinds' drawing entry); with the screen's
  // colours, the palette the window shows.
  static std::unique_ptr<talvo::drawing::BoardDrawing> MakeDrawing(
      const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
      const talvo::drawing::BoardStyle& style);
  void Restart() override;
  void EnterEditMode() override;
  void FormActivate() override;
  void OptionsChanged() override;

  // The pointer and popup handlers (public so tests can drive them as the events do).
  void Image1MouseMove(int x, int y);
  void Image1Click();
  void PopupMenu1Popup();
  void Trl1Click();
  void N11Click() { ColourCommand(1); }
  void N21Click() { ColourCommand(2); }
  void N31Click() { ColourCommand(3); }
  void N41Click() { ColourCommand(4); }
  void Panel1Resize() { LayoutAndDraw(); }
  // A key on the map: a cursor key moves the cursor; 1..4 (or P, Z, K, S) are the colour
  // items at the cursor and Delete (Backspace) is "Töröl" there, through the popup's own
  // rules (what the popup would not offer only beeps); in edit mode Shift with an arrow
  // toggles the wall on that side of the cell as a click there does. True when taken.
  bool BoardKey(const QKeyEvent& key);

  // The picture as the last LayoutAndDraw recorded it, drawn now.
  QImage RenderPicture();

  // The text refused saves show when areas numbered past 999 cannot be written.
  static QString TooManyAreasText();

protected:
  void RedrawBoard() override { LayoutAndDraw(); }
  // The map as SavePuzzle would write it, rebuilt on a copy.
  // Makes `map` into what Mentés writes: its areas rebuilt from its walls, except for a map
  // opened from memory and saved in play.
  void ShapeForSave(talvo::fourcolour::TNegySzinMap& map) const;
  bool SaveBytes(std::string& bytes) override;
  talvo::MoveHistory::State MoveState() const override { return map_.CellBytes(); }
  void RestoreMoveState(const talvo::MoveHistory::State& state) override;
  void CursorShownChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ApplyTipActions(const std::vector<talvo::steps::Action>& actions) override;
  void TipChanged() override;

private:
  friend class TNegySzinImage;
  friend class TCsakNegySzinCHildTestPeer;

  // What the last LayoutAndDraw decided to show, in the board's drawing; painted later.
  using Snapshot = talvo::fourcolour::MapDrawing::Shown;

  void ColourCommand(int colour);
  // The items' states for the cell PopupColumn, PopupRow.
  void SetPopupItems();
  // The colour items show their colour, pattern and letter while the option is on.
  void SetPopupIcons();
  int popupIconsFor_ = -1;
  // The wall change of a click or a key, with the areas derived anew.
  void WallChanged();
  // The cursor's frame over the picture, when it is shown.
  void PaintCursor(QPainter& p) const;
  // Tipp's frames round the areas of the step shown.
  void PaintTip(QPainter& p) const;
  // Each map cell's area (row by row), numbered as the step solver numbers them: labels in
  // the order they first appear.
  std::vector<int> CellAreas() const;
  // The cursor's cell on the board, or a null rectangle when the map has none there.
  QRect CursorCell() const;
  // The map's rebuild, with the busy cursor.
  void RebuildAreas();
  // Paints what changed since the last paint, or the whole picture.
  void RenderSnapshot();
  const QImage& CurrentImage();

  // Set when a save stops on an error or a refusal that has been reported, so the save that
  // asked for a name writes nothing after it.
  bool saveFailed_ = false;
  talvo::fourcolour::TNegySzinMap map_;
  // The map's one drawing, which the print uses too; it holds what the picture shows.
  std::unique_ptr<talvo::fourcolour::MapDrawing> drawing_;
  QImage image_;
  // The whole picture is to be painted again; else only `dirty_`.
  bool imageDirty_ = true;
  QRegion dirty_;
};
