#pragma once
// TGrafilogCHild: the picture-logic puzzle window. The puzzle itself (clues, runs, boards,
// file, checks and search) lives in a talvo::picture::GrLogPuzzle; the window shows it in three
// colour string grids (row clues, column clues, the board), lets the user mark cells and
// cross out clue numbers, and runs the search for the Auto command.

#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "BoardDrawing.h"
#include "Childwin.h"
#include "GrLogCore.h"
#include "PelClrgrid.h"
#include "SizeQuestions.h"

class QAction;
class QKeyEvent;
class QFrame;
class QMenu;
class QToolButton;

namespace talvo::picture {
class ScreenCells;
}

// A status bar of fixed panels, as the window's StatusBar1 has them.
class TGrLogStatusBar : public QWidget {
  Q_OBJECT
public:
  struct Panel {
    QString Text;
    int Width = 50;
    bool RightAligned = false;
    bool Bevel = true;
  };
  explicit TGrLogStatusBar(QWidget* parent = nullptr);
  Panel Panels[8];
  QString Text(int i) const { return Panels[i].Text; }
  void SetText(int i, const QString& text);
  // Where panel i is drawn, and whether its text is cut to fit it (drawn with an ellipsis;
  // pointing at it shows the whole text).
  QRect PanelRect(int i) const;
  bool Elided(int i) const;
  std::function<void()> OnClick;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QRect TextRect(int i) const { return PanelRect(i).adjusted(2, 0, -2, 0); }
};

class TGrafilogCHild : public TMDIChild {
  Q_OBJECT
public:
  explicit TGrafilogCHild(QWidget* parent = nullptr);
  ~TGrafilogCHild() override;

  // ---- the form's controls ----
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  TPelColorStringGrid* PelColorStringGrid1 = nullptr;  // row clues
  TPelColorStringGrid* PelColorStringGrid2 = nullptr;  // column clues
  TPelColorStringGrid* PelColorStringGrid3 = nullptr;  // the board
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QAction* Megjell1 = nullptr;
  QAction* Trl1 = nullptr;
  QAction* Ittnincs1 = nullptr;
  QAction* Mrnincs1 = nullptr;
  QAction* Mgvan1 = nullptr;
  QAction* Mrnincs2 = nullptr;
  QAction* Mgvan2 = nullptr;
  TGrLogStatusBar* StatusBar1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QFrame* Bevel1 = nullptr;

  // Pixel step of one grid cell: 5, 6, 7, 8, 9, 11, 14, 18 or 23.
  uint8_t CellStep = 23;

  // The puzzle: clue tables, runs, boards, sizes.
  const talvo::picture::GrLogPuzzle& Model() const { return *model_; }
  talvo::PuzzleCore& Core() override { return *model_; }

  // The description, kept in status panel 7.
  QString Description() const { return StatusBar1->Text(7); }
  void SetDescription(const QString& text) { StatusBar1->SetText(7, text); }

  // ---- file ----
  void LoadPuzzle() override;
  // A new puzzle's size and clue counts: the frame's answers to the four questions, then the
  // empty puzzle of that size ready for entry.
  void SetNewPuzzleSize(const std::vector<int32_t>& answers) override;
  void NewPuzzleLoaded() override;
  // The four questions, asked here, and the empty puzzle made; false (nothing changed) when
  // one was given up with Mégse.
  bool AskPuzzleSize();
  // The four questions of the size of a new puzzle, in the order they are asked.
  static const std::vector<TSizeQuestion>& SizeQuestions();
  void ShowClues();
  void SavePuzzle() override;
  // The kind's files; the table of kinds takes them from here too.
  static const TPuzzleFiles& KindFiles();
  const TPuzzleFiles& Files() const override { return KindFiles(); }
  const talvo::PuzzleCore* PuzzleToCheck() override;
  void ExportToExcel() override;
  // The board's drawing on paper (the table of kinds' drawing entry).
  static std::unique_ptr<talvo::drawing::BoardDrawing> MakeDrawing(
      const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
      const talvo::drawing::BoardStyle& style);
  void StatusBar1Click();

  // ---- interim position file ----
  // Writes the window's position to a *.grt file.
  void SpeedButton2Click();
  // Reads a *.grt file into this window; a refused file leaves the window as it was.
  void SpeedButton1Click();
  // The same load of a named file (the button's, after its dialog; the frame's open).
  bool LoadInterimPosition(const QString& name) override;
  // An unfinished puzzle kept from the entry (a text position in a *.grt file): back in
  // edit mode with the clues as typed. False when the file is refused (reported).
  bool LoadUnfinishedPuzzle(const QString& name);
  // Whether the clue grids take typed numbers (entry, or after an interim load).
  bool ClueEditing() const { return clueEditing_; }

  // ---- grids ----
  void Panel1Resize();
  void ApplyCellStep(int width, int fontSize);
  void SpeedButton3Click();
  void SpeedButton4Click();
  void PelColorStringGrid3TopLeftChanged();
  void PelColorStringGrid3SelectCell(int ACol, int ARow, bool& CanSelect);
  // A cell's brush as its grid paints it (the cells' look, ScreenCells).
  void PelColorStringGrid1GetCellColor(int ARow, int ACol, QBrush& ABrush);
  void PelColorStringGrid2GetCellColor(int ARow, int ACol, QBrush& ABrush);
  void PelColorStringGrid3GetCellColor(int ARow, int ACol, QBrush& ABrush);
  void PopupMenu1Popup();
  void PopupMenu2Popup();
  void PopupMenu3Popup();

  // ---- manual solving ----
  // A key on the board grid: a cursor key moves the cursor (the grid's current cell) and
  // collapses the selection to it; Space is "Megjelöl", X (or the key "Itt nincs" is
  // underlined with) is "Itt nincs", Delete (Backspace) is "Töröl", on the selection as the
  // popup's items are; with Shift an arrow gives each cell it enters the value of the cell
  // the drag started from, the whole drag one move. What the popup would not offer only
  // beeps. True when taken.
  bool BoardKey(const QKeyEvent& key);
  void Megjell1Click();
  void Trl1Click();
  void Ittnincs1Click();
  void Mrnincs1Click();
  void Mgvan1Click();
  void Mrnincs2Click();
  void Mgvan2Click();

  // Shows the board as the model holds it and sets Solved (which may set StopRequested).
  void RefreshBoard();
  void FormActivate() override;
  void Restart() override;
  void EnterEditMode() override;
  // The clues' progress and the cursor's lines as the options now say.
  void OptionsChanged() override;

  // The window drawn now, as it would appear on the screen.
  QImage RenderPicture();

  // The window's size at which Panel1 holds the clue grids and the whole board at the
  // current cell step, with no scrolling (never below the design size).
  QSize FullBoardSize() const override;
  QSize FitBoardTo(const QSize& room) override;
  // The same without the design size's floor.
  QSize BoardContentSize() const;

  // The cell width and font size of a cell step.
  static void CellStepFigures(int step, int& width, int& fontSize);

protected:
  void RedrawBoard() override;
  // The clues in the grids and the description, as SavePuzzle would write them.
  bool SaveBytes(std::string& bytes) override;
  // The position is the interim file; the window keeps its caption when one is written.
  bool PositionBytes(std::string& bytes) override;
  bool PositionNamesWindow() const override { return false; }
  bool eventFilter(QObject* watched, QEvent* event) override;
  talvo::MoveHistory::State MoveState() const override;
  void RestoreMoveState(const talvo::MoveHistory::State& state) override;
  void CloseOpenMove() override;
  void CursorShownChanged() override;
  // A black mark where the picture is empty, or "not here" where it is black.
  bool FindWrongEntry(const std::vector<std::string>& solution, talvo::steps::Step& step) const override;
  // Black as Megjelöl, empty as "Itt nincs", a wrong mark cleared.
  void ApplyTipActions(const std::vector<talvo::steps::Action>& actions) override;
  void TipChanged() override;

private:
  // Records the board to show and repaints the cells that changed.
  void ShowBoard();
  void MarkSelection(uint8_t value);
  // Megjelöl on the selection; a key's refusal in hint mode beeps instead of the message.
  void MarkBlack(bool byKey);
  void CrossClue(TPelColorStringGrid* grid, bool cross);
  void UncrossGrid(TPelColorStringGrid* grid, int cols, int rows);
  // The grids sized for the model's puzzle.
  void SizeGrids();
  void StartClueEditing();
  // The player's marks tested against every row and column.
  void TestSolvedByHand();
  // The board popup's command that gives a cell `value`, if the popup offers it now.
  bool MarkByItem(uint8_t value);

  // A save whose file the reader would refuse: the reader's words, and the offer to keep the
  // entry as an unfinished puzzle (*.grt) to go on with later. True when it was kept.
  bool KeepUnfinishedPuzzle(talvo::ReadOutcome refusal);
  std::string UnfinishedBytes(const std::string& puzzleBytes) const;
  // The clues typed into the clue grids, into `puzzle`'s tables; false (reported) when a
  // cell holds no number.
  bool TakeCluesFromGrids(talvo::picture::GrLogPuzzle& puzzle);
  // The same without a report: `bad` gets the first text that is no number.
  bool CluesFromGrids(talvo::picture::GrLogPuzzle& puzzle, QString& bad) const;

  std::unique_ptr<talvo::picture::GrLogPuzzle> model_;
  // What the last check in edit mode looked at.
  std::unique_ptr<talvo::picture::GrLogPuzzle> checkCopy_;
  // The cells as shown, and how each looks: the grids paint them through it.
  std::unique_ptr<talvo::picture::ScreenCells> cells_;
  // Set by a save that failed, so the save that called it under a new name stops too.
  bool saveFailed_ = false;
  // The interim dialogs' folder, as GrafilogDir was when the window was made.
  QString interimDir_;
  bool clueEditing_ = false;
  // The size the frame's questions gave a new puzzle, until it is loaded.
  std::vector<int32_t> newSize_;
  void MakeNewPuzzle(const std::vector<int32_t>& size);
  // A Shift-drag of the keys: open while Shift is held, and the value it paints.
  bool dragOpen_ = false;
  uint8_t dragValue_ = 0;
  // Set while the window is drawn for a picture (no cursor then).
  bool capturing_ = false;

  // ---- the clues' progress (options): numbers done struck through, lines whose marks
  // cannot fit their clue in red, the cursor's row and column shaded ----
  // The lines' state anew for the rows and columns `changed` touches (the board's cells,
  // from 0), the clue cells whose look changed repainted; everything when `all`.
  void UpdateLineProgress(const TGridRect& changed, bool all);
  void UpdateRowProgress(int row);
  void UpdateColumnProgress(int column);
  // The board cells of the cursor's row and column repainted, for the cursor at (col, row).
  void InvalidateCursorLines(int col, int row);
  // The clue lines as the grids show them, taken when all lines are updated.
  std::vector<int> rowClues_[talvo::picture::kMaxLines];
  std::vector<int> colClues_[talvo::picture::kMaxLines];
  bool progressShown_ = false;
};
