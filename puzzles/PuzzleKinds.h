#pragma once
// The puzzle kinds: one row each, and the only place that knows them all. The frame's open
// and new-puzzle commands, its open dialog's filter and the solve tool walk this table; a
// new kind is one folder under puzzles/ and one row here.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class TMDIChild;

namespace talvo {

class PuzzleCore;

struct PuzzleKind {
  // The extension of the kind's files (".bv1"), as new puzzles are named; the open command
  // looks for it, upper-cased, in the file name.
  QString extension;
  // The open dialog's filter entry ("Bűvös négyzetek 1. (*.bv1)|*.bv1").
  QString filterEntry;
  // The folder the kind's save dialogs start in, remembered for the run.
  QString* directory;
  // The size questions the frame asks before a new puzzle of the kind is loaded, in order;
  // the answers go to the window's SetNewPuzzleSize.
  QStringList newPuzzlePrompts;
  // The open command tests a name for the kinds in this order (0 first).
  int openOrder;
  TMDIChild* (*makeWindow)();
  std::unique_ptr<PuzzleCore> (*makeCore)();
};

// In the order the frame's menus and the open dialog's filter list them.
const std::vector<PuzzleKind>& PuzzleKinds();

// The kinds whose extension the file name (without its folders) contains, upper-cased, in
// the open command's order; a name may ask for more than one.
std::vector<const PuzzleKind*> KindsForName(const QString& name);
std::vector<const PuzzleKind*> KindsForName(const std::string& localName);

// The open dialog's filter: every kind's entry, then all files.
QString OpenDialogFilter();

}  // namespace talvo
