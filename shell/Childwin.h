#pragma once
// TMDIChild: the base of every puzzle window. It owns the mode strip, the mode flags the
// frame and the window share, the six operations the frame drives a window through, the
// close rule, the edit-mode gesture on the strip, and the one AutoSolve contract every
// kind runs: a kind supplies its core (whose search Auto runs) and its redraw (RedrawBoard).

#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CountingHook.h"
#include "MessagePump.h"
#include "PuzzleCore.h"
#include "CheckResult.h"

class QBoxLayout;
namespace talvo {
struct PuzzleKind;
}
class QColor;
class QLabel;
class QVBoxLayout;
class QMdiSubWindow;

// What a kind's files are: the extension new puzzles get (".bv1"), the file dialogs' filter
// entry, and the folder its save dialog starts in (a directory string, remembered for the run).
struct TPuzzleFiles {
  QString extension;
  QString filterEntry;
  QString* saveDirectory;
};

class TMDIChild : public QWidget {
  Q_OBJECT
public:
  explicit TMDIChild(QWidget* parent = nullptr);
  ~TMDIChild() override;

  QLabel* StaticText1 = nullptr;

  bool EditMode = false;
  bool AutoRunning = false;
  bool HintMode = false;
  int32_t StepInterval = 0;
  bool StopRequested = false;
  bool Solved = false;
  // Search steps since the last redraw.
  int32_t StepCounter = 0;
  // Of the last AutoSolve: the steps counted and the redraws made (before, during, after).
  int64_t TotalSteps = 0;
  int64_t RedrawCount = 0;

  // The kind's puzzle, without the screen.
  virtual talvo::PuzzleCore& Core() = 0;
  // The kind's files.
  virtual const TPuzzleFiles& Files() const = 0;
  const talvo::PuzzleCore& PuzzleCoreView() const { return const_cast<TMDIChild*>(this)->Core(); }

  // Reads the file the caption names into the core and shows it with RedrawBoard (a name
  // that names no file gives an empty new puzzle); a bad file is reported and the window
  // closes itself.
  virtual void LoadPuzzle();
  // A new puzzle: the answers to the frame's size questions, in the kind's order, before
  // LoadPuzzle.
  virtual void SetNewPuzzleSize(const std::vector<int32_t>& /*answers*/) {}
  // A new puzzle after LoadPuzzle: what the kind itself still asks.
  virtual void NewPuzzleLoaded() {}
  // A new puzzle, now in edit mode: the kind shows it as such.
  virtual void NewPuzzleEditMode() {}

  // The six operations, in their slot order. The base versions do nothing but AutoSolve,
  // which runs the contract below.
  virtual void SavePuzzle() {}
  // Save As: the kind's save dialog and the overwrite question, then SavePuzzle.
  virtual void SavePuzzleAs();
  virtual void ExportToExcel() {}
  virtual void AutoSolve();
  virtual void Restart() {}
  virtual void EnterEditMode() {}

  // Called when the window becomes the active one (the kinds redraw and notify).
  virtual void FormActivate();

  // Posts WM_CHILDSTATE to the main window and returns at once.
  void NotifyMainWindow();

  // The window caption: the puzzle's file name.
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // Closes the window (through its frame in the MDI area); it is freed then.
  void CloseWindow();

  // FormCloseQuery: a window may close exactly when its search is not running.
  bool FormCloseQuery() const { return !AutoRunning; }

  // The edit-mode gesture on the strip.
  void StaticText1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  // The hook Auto's search reports its steps to: counts, redraws every StepInterval steps,
  // handles messages.
  talvo::StepHook& SearchHook() { return hook_; }
  // True while Auto's search runs in this window.
  bool SearchRunning() const { return searchRunning_; }
  // The frame has changed StepInterval: a running search counts its steps so far with the
  // interval they were made with, and the next ones with the new one.
  void StepIntervalChanged();

  QMdiSubWindow* SubWindow() const;

  // The window's size that shows its whole board without scrolling: by default its design
  // size (the board scales to the window); a kind whose board has a fixed cell size says more.
  virtual QSize FullBoardSize() const { return designSize_; }

  // A file name as the file system takes it.
  static std::string FileSystemName(const QString& name);

  // The board as text lines, one character a cell, as the solve tool prints it.
  std::vector<std::string> BoardLines() const { return PuzzleCoreView().BoardLines(); }

  // The window's row in the table of kinds, set by the frame that made it (the puzzle
  // check comes from there); nullptr for a window made otherwise.
  const talvo::PuzzleKind* Kind = nullptr;

  // --- the puzzle check (Megoldás/Ellenőrzés and Gyors megoldás) ---
  using CheckJob = talvo::check::CheckJob;

  // The puzzle the check looks at: the core, unless the kind keeps what is being entered
  // somewhere else first. nullptr: nothing to check (the kind has said why).
  virtual const talvo::PuzzleCore* PuzzleToCheck() { return &Core(); }
  // The window's kind has a check and the window holds a puzzle (a board) to check.
  bool CanCheck() const;
  // True while a check's engine runs for this window.
  bool CheckRunning = false;
  // Ellenőrzés: the number of solutions and, after moves, whether they still lead to one,
  // in the message window.
  virtual void CheckPuzzle();
  // Gyors megoldás: the board filled with a solution as the end of Auto fills it.
  virtual void QuickSolve();
  // STOP, or the window closing: the engine ends at its next node.
  void StopCheck();

protected:
  // The window's size as designed; FullBoardSize's default.
  void SetDesignSize(int width, int height);

  // Below the strip: the kinds add their controls here.
  QVBoxLayout* ClientLayout = nullptr;

  // A kind's Panel1: a plain panel of the given colour whose events (resizes) go to this
  // window's eventFilter, added to `layout` with stretch.
  QWidget* AddPanel(QBoxLayout* layout, const QColor& colour);

  // The Save As dialog of the kind's files and its overwrite question ("A file már létezik!
  // Felülírjam?"). True when a name was chosen and may be written: the caption and the
  // kind's directory string then hold it. Cancel or No: false, nothing changes.
  bool ChooseSaveName();
  // Writes the puzzle file (the caption names it) without risk to the old one; a failure
  // goes to the application's error report, naming the file. True when written.
  bool WritePuzzleFile(const std::string& bytes);
  // The same for any file of the window's (an interim position).
  bool WriteFile(const QString& name, const std::string& bytes);

  // The search's redraw: shows the board and sets Solved.
  virtual void RedrawBoard() {}
  // A redraw step of the search whose picture would not be seen. Nothing needs it (the
  // searches end themselves when the board is complete, and the last redraw takes Solved),
  // so this version asks for no more of them in this search: they are only counted. A
  // window that wants to see every redraw step overrides it.
  virtual void NoteRedrawStep();

  void closeEvent(QCloseEvent* event) override;
  // Runs the job on a worker thread while the window's events go on (hour-glass shown).
  // `result` is set when it answered. Closed: the window was closed and freed meanwhile,
  // so nothing of it may be touched then.
  enum class CheckEnd { Answered, Stopped, Closed };
  CheckEnd RunCheckJob(const CheckJob& job, talvo::check::CheckResult& result);
  // The kind's job for this window run as above; a stop is reported. False: no answer.
  bool CheckThisPuzzle(talvo::check::CheckResult& result);
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Runner : public talvo::SearchRunner {
  public:
    explicit Runner(TMDIChild& w) : w_(w) {}
    void Redraw() override;
    bool RedrawWanted() override;
    int64_t Turn() override;
    void SearchStarting() override;
    void SearchEnded() override;

  private:
    TMDIChild& w_;
    talvo::SearchPacer pacer_;
  };
  Runner runner_{*this};
  talvo::CountingHook hook_{runner_, StepInterval, StepCounter, TotalSteps, RedrawCount};
  bool searchRunning_ = false;
  // Until NoteRedrawStep's own version runs in a search, every redraw step is shown to it.
  bool redrawStepsWatched_ = false;
  QSize designSize_;
  // The running check's stop flag.
  std::shared_ptr<talvo::check::StopFlag> checkStop_;
};
