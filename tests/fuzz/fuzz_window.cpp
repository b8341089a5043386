// The window's load path on the offscreen platform: the input (FuzzPuzzle.h; moves and modes
// unused) written to a file of its kind and opened with the frame's open command. The window
// must agree with the headless reader: a file it refuses leaves no window, a file it reads
// shows the same board; a picture window shows the kept description (at most 255 characters
// of the file's) and clue grids that hold exactly the clue tables' numbers, right-aligned
// in rows and bottom-aligned in columns as the clues are shown.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Ch_GrLog.h"
#include "Childwin.h"
#include "Cp1250.h"
#include "FuzzPuzzle.h"
#include "Main.h"
#include "ScriptedDialogs.h"

using namespace talvo;
using namespace talvo::fuzz;

// Fontconfig keeps what it allocates for the fonts until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "fuzz_window";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A clue grid's line: its non-empty cells from the first on, which ShowClues right-aligns.
std::vector<int> GridLine(TPelColorStringGrid* grid, int line, bool row) {
  std::vector<int> numbers;
  const int count = row ? grid->ColCount() : grid->RowCount();
  bool started = false;
  for (int i = 0; i < count; ++i) {
    const QString& text = row ? grid->Cell(i, line) : grid->Cell(line, i);
    if (text.isEmpty()) {
      FUZZ_CHECK(!started);  // no gap among the numbers, none after them
      continue;
    }
    started = true;
    numbers.push_back(text.toInt());
  }
  return numbers;
}

std::vector<int> NonZero(const picture::GrLogPuzzle& p, int line, bool row) {
  std::vector<int> numbers;
  for (int s = 1; s <= picture::kMaxSlots; ++s)
    if (const int v = row ? p.RowClue(line, s) : p.ColClue(line, s); v != 0) numbers.push_back(v);
  return numbers;
}

void PictureShown(TGrafilogCHild& w, const picture::GrLogPuzzle& headless) {
  const picture::GrLogPuzzle& m = w.Model();
  FUZZ_CHECK(m.Description() == headless.Description().substr(0, picture::kMaxDescription));
  FUZZ_CHECK(w.Description() == FromCp1250(m.Description()));
  FUZZ_CHECK(w.PelColorStringGrid1->ColCount() == m.MaxRowClues());
  FUZZ_CHECK(w.PelColorStringGrid1->RowCount() == m.BoardRows());
  FUZZ_CHECK(w.PelColorStringGrid2->ColCount() == m.BoardCols());
  FUZZ_CHECK(w.PelColorStringGrid2->RowCount() == m.MaxColClues());
  FUZZ_CHECK(w.PelColorStringGrid3->ColCount() == m.BoardCols());
  FUZZ_CHECK(w.PelColorStringGrid3->RowCount() == m.BoardRows());
  for (int r = 1; r <= m.BoardRows(); ++r)
    FUZZ_CHECK(GridLine(w.PelColorStringGrid1, r - 1, true) == NonZero(m, r, true));
  for (int c = 1; c <= m.BoardCols(); ++c)
    FUZZ_CHECK(GridLine(w.PelColorStringGrid2, c - 1, false) == NonZero(m, c, false));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PuzzleInput in;
  if (!DecodeInput(data, size, in)) return 0;
  App();
  static QTemporaryDir dir;
  static const char* const kExtensions[] = {".bv1", ".bv2", ".cns", ".grl"};
  const QString path = dir.filePath(QStringLiteral("p") + kExtensions[int(in.kind)]);
  {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(in.file.data(), qint64(in.file.size())) == qint64(in.file.size()));
  }
  auto headless = Puzzle::Read(in.kind, in.file);

  // One frame for the run, as the program has; each input's window is closed after it.
  static ScriptedDialogService dialogs;
  static TMainForm& form = *[] {
    auto* f = new TMainForm;
    f->resize(900, 700);
    f->show();
    return f;
  }();
  dialogs.Clear();
  form.OpenPuzzleFile(path);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  if (!headless) {
    FUZZ_CHECK(form.MDIChildCount() == 0);
    FUZZ_CHECK(!dialogs.shown.isEmpty());
    return 0;
  }
  FUZZ_CHECK(form.MDIChildCount() == 1);
  TMDIChild* w = form.ActiveChild();
  FUZZ_CHECK(w && dialogs.shown.isEmpty());
  FUZZ_CHECK(w->BoardLines() == headless->Core().BoardLines());
  if (auto* picture = qobject_cast<TGrafilogCHild*>(w)) PictureShown(*picture, *headless->picture);
  w->CloseWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
