#pragma once
// A puzzle window for the shell tests only: its core's search makes a fixed number of counted
// steps through the window's counting hook, and it writes down every operation and redraw.

#include <QStringList>
#include <functional>

#include "Childwin.h"

class TTestPuzzleWindow : public TMDIChild {
  Q_OBJECT
public:
  explicit TTestPuzzleWindow(QWidget* parent = nullptr) : TMDIChild(parent) {
    resize(300, 160);
  }

  int totalSteps = 10;   // the steps the search makes unless stopped
  int solveAt = -1;      // after this many steps the board is complete (-1: never)
  int placed = 0;        // steps made since the last restart
  QStringList log;       // "restart", "prepare", "search", "redraw N", ...
  QList<int> redraws;    // the step count at each redraw
  int restarts = 0, enterEditModes = 0, saves = 0, savesAs = 0, exports = 0, activations = 0;
  // Runs after each step, inside the search.
  std::function<void(int step)> onStep;
  // Runs at each restart (before the log entry).
  std::function<void()> onRestart;

  void SavePuzzle() override { ++saves; }
  void SavePuzzleAs() override { ++savesAs; }
  void ExportToExcel() override { ++exports; }
  void Restart() override {
    if (onRestart) onRestart();
    ++restarts;
    placed = 0;
    log << QStringLiteral("restart");
  }
  void EnterEditMode() override { ++enterEditModes; }
  void FormActivate() override {
    ++activations;
    TMDIChild::FormActivate();
  }

  talvo::PuzzleCore& Core() override { return core_; }
  const TPuzzleFiles& Files() const override {
    static QString folder;
    static const TPuzzleFiles files{QStringLiteral(".tst"), QStringLiteral("Próba (*.tst)|*.tst"),
                                    &folder};
    return files;
  }

protected:
  void NoteRedrawStep() override { RedrawBoard(); }
  void RedrawBoard() override {
    Solved = solveAt >= 0 && placed >= solveAt;
    log << QStringLiteral("redraw %1").arg(placed);
    redraws << placed;
  }

private:
  // The window's own search, as a core: it logs into the window and steps its counters.
  class TestCore : public talvo::PuzzleCore {
  public:
    explicit TestCore(TTestPuzzleWindow& w) : w_(w) {}
    std::size_t MaxFileBytes() const override { return 0; }
    talvo::ReadOutcome Read(talvo::TextReader&) override { return talvo::ReadOutcome::Loaded; }
    void StartNew() override {}
    bool Write(std::string&) override { return false; }
    void Restart() override {}
    void PrepareSearch() override { w_.log << QStringLiteral("prepare"); }
    void Search(talvo::StepHook& hook, bool& stop) override {
      w_.log << QStringLiteral("search");
      for (int i = 0; i < w_.totalSteps && !stop; ++i) {
        ++w_.placed;
        hook.Step();
        if (w_.onStep) w_.onStep(w_.placed);
        if (w_.placed == w_.solveAt) stop = true;
      }
    }
    bool Solved(bool&) const override { return w_.solveAt >= 0 && w_.placed >= w_.solveAt; }
    std::vector<std::string> BoardLines() const override { return {}; }

  private:
    TTestPuzzleWindow& w_;
  };
  TestCore core_{*this};
};
