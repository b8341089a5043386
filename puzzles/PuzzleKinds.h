#pragma once
// The puzzle kinds: one row each, and the only place that knows them all. The frame's open
// and new-puzzle commands, its open dialog's filter and the solve tool walk this table; a
// new kind is one folder under puzzles/ and one row here.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "CheckResult.h"
#include "Generate.h"
#include "ReadOutcome.h"
#include "SizeQuestions.h"
#include "Steps.h"

class TMDIChild;
struct TPuzzleFiles;

namespace talvo {

class PuzzleCore;

struct PuzzleKind {
  // The kind's files (the window class's own): the extension (".bv1"), as new puzzles are
  // named and as the open command looks for it, upper-cased, in the file name; the open
  // dialog's filter entry; the folder its save dialog starts in, remembered for the run.
  const TPuzzleFiles* files;
  // The size questions the frame asks before a new puzzle of the kind is made, in order;
  // the answers go to the window's SetNewPuzzleSize.
  std::vector<TSizeQuestion> newPuzzleQuestions;
  // The open command tests a name for the kinds in this order (0 first).
  int openOrder;
  TMDIChild* (*makeWindow)();
  std::unique_ptr<PuzzleCore> (*makeCore)();
  // The puzzle check of a core of this kind as it stands (in edit mode, as a save would
  // number it): a job on a copy of its tables, empty when there is nothing to check.
  check::CheckJob (*makeCheck)(const PuzzleCore& core, bool editMode);
  // A solution's lines onto the core's board, as the end of Auto leaves it.
  bool (*fillSolution)(PuzzleCore& core, const std::vector<std::string>& lines);
  // The kind's interim position files (".grt"; the saved positions ".bt1", ".bt2", ".cnt";
  // empty for none), their filter entry in the file dialogs and their reader, which
  // restores a position into a core of the kind.
  QString interimExtension;
  QString interimFilterEntry;
  ReadOutcome (*loadInterim)(PuzzleCore& core, const std::string& path);
  // The kind's generator of new puzzles (Szerkesztés › Generálás, talvo-generate).
  const generate::Generator* generator = nullptr;
  // The kind's step solver on the core's board as it stands (givens and moves), with the
  // puzzle's one solution in board lines (for the steps that need a guess): the whole path,
  // or up to its first step that fills a cell.
  steps::Path (*solveSteps)(const PuzzleCore& core, const std::vector<std::string>& solution,
                            bool untilFilled) = nullptr;
  // The kind's board drawing of a core of the kind (drawing::DrawingFor): the print, the PDF
  // and talvo-print draw through it, and the kind's window paints the same drawing.
  std::unique_ptr<drawing::BoardDrawing> (*makeDrawing)(const PuzzleCore& core,
                                                        const std::vector<std::string>* solution,
                                                        const drawing::BoardStyle& style) = nullptr;
};

// In the order the frame's menus and the open dialog's filter list them.
const std::vector<PuzzleKind>& PuzzleKinds();

// The kind whose extension the file name (without its folders) ends with, in any case: only
// the last extension counts. Empty for none; a vector for the open command's walk.
std::vector<const PuzzleKind*> KindsForName(const QString& name);
std::vector<const PuzzleKind*> KindsForName(const std::string& localName);

// The kind whose interim position files end (in any case) as the name does; nullptr for none.
const PuzzleKind* KindForInterimName(const std::string& localName);

// The kind whose files have exactly this extension (".bv1"); nullptr for none. The formats of
// other programs name their kind so.
const PuzzleKind* KindForExtension(const QString& extension);

// The open dialog's filter: every kind's entry, the saved positions of every kind, then all
// files.
QString OpenDialogFilter();

}  // namespace talvo
