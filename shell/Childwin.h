#pragma once
// TMDIChild: the base of every puzzle window. It owns the mode strip, the mode flags the
// frame and the window share, the six operations the frame drives a window through, the
// close rule, the edit-mode gesture on the strip, and the one AutoSolve contract every
// kind runs: a kind supplies only its search (RunSearch) and its redraw (RedrawBoard).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CheckResult.h"
#include "StepHook.h"

class QLabel;
class QVBoxLayout;
class QMdiSubWindow;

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

  // The six operations, in their slot order. The base versions do nothing but AutoSolve,
  // which runs the contract below.
  virtual void SavePuzzle() {}
  virtual void SavePuzzleAs() {}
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

  // One counted search step: count, redraw every StepInterval steps, pump messages.
  void SearchStep();
  // The hook the searches report their steps to.
  talvo::StepHook& SearchHook() { return hook_; }

  QMdiSubWindow* SubWindow() const;

  // A file name as the file system takes it.
  static std::string FileSystemName(const QString& name);

  // The board as text lines, one character a cell, as the solve tool prints it.
  virtual std::vector<std::string> BoardLines() const { return {}; }

  // --- the puzzle check (Megoldás/Ellenőrzés and Gyors megoldás) ---
  // The engine's run on a copy of the puzzle, safe to call on another thread.
  using CheckJob = std::function<talvo::check::CheckResult(const talvo::check::StopFlag*)>;
  // How a kind's window is checked: the job for its puzzle as it stands (empty when the
  // window has no puzzle to check), and filling its board from a solution's lines. The
  // frame installs these; they live in one place beside the frame.
  struct CheckKinds {
    CheckJob (*MakeJob)(const TMDIChild& window) = nullptr;
    bool (*FillBoard)(TMDIChild& window, const std::vector<std::string>& lines) = nullptr;
  };
  static CheckKinds CheckKindTable;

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
  // Below the strip: the kinds add their controls here.
  QVBoxLayout* ClientLayout = nullptr;

  // The Save As dialog of a kind and its overwrite question ("A file már létezik!
  // Felülírjam?"). True when a name was chosen and may be written: the caption and
  // `directory` (the kind's directory string) then hold it. Cancel or No: false, nothing changes.
  bool ChooseSaveName(const QString& filter, const QString& defaultExt, QString& directory);
  // Writes a puzzle file without risk to the old one; a failure goes to the application's
  // error report. True when written.
  bool WritePuzzleFile(const std::string& bytes);

  // What a kind does between the restart and the first redraw of the search (optional).
  virtual void PrepareSearch() {}
  // The search from the first position. It calls SearchStep() after every counted step.
  virtual void RunSearch() {}
  // The search's redraw: shows the board and sets Solved.
  virtual void RedrawBoard() {}

  void closeEvent(QCloseEvent* event) override;
  // Runs the job on a worker thread while the window's events go on (hour-glass shown).
  // False when it was stopped; `result` is then not set.
  bool RunCheckJob(const CheckJob& job, talvo::check::CheckResult& result);
  // The kind's job for this window run as above; a stop is reported. False: no answer.
  bool CheckThisPuzzle(talvo::check::CheckResult& result);
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Hook : public talvo::StepHook {
  public:
    explicit Hook(TMDIChild& w) : w_(w) {}
    void Step() override { w_.SearchStep(); }

  private:
    TMDIChild& w_;
  };
  Hook hook_{*this};
  talvo::check::StopFlag checkStop_{false};
};
