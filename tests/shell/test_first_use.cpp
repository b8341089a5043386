// A new user's first session with each kind, through the real frame: a sample opened with the
// open command, moves from the board's popup (one refused), Súgás hiding what does not fit,
// Auto at a step interval, STOP on a long search, Ismét, the solved sample exported, a new
// puzzle entered in edit mode, saved under a name, opened again and solved. Every dialog is
// answered by the script.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "Childwin.h"
#include "Main.h"
#include "ExcelHost.h"
#include "ScriptedDialogs.h"
#include "XlsxRead.h"

namespace {

const QString kWrongMove = QStringLiteral("\rHibás lépés!");
const QString kNoSolution = QStringLiteral("Nincs megoldás?!!");

void Flush() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The message texts as their callers gave them (the service shows a CR as a line break).
QStringList Messages(const talvo::ScriptedDialogService& dialogs) {
  QStringList out;
  for (QString t : dialogs.ModalTexts()) out << t.replace(QChar(10), QChar(13));
  return out;
}

QStringList Board(const TMDIChild& w) {
  QStringList out;
  for (const std::string& line : w.BoardLines()) out << QString::fromStdString(line);
  return out;
}

// Presses STOP from inside the search, at its first message pass, as a user would while the
// board is being redrawn.
class StopWhenRunning {
public:
  explicit StopWhenRunning(TMainForm& form) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this, &form] {
      TMDIChild* w = form.ActiveChild();
      if (!w || !w->SearchRunning()) return;
      form.STOP1Click();
      pressed = true;
      timer_.stop();
    });
    timer_.start();
  }
  bool pressed = false;

private:
  QTimer timer_;
};

}  // namespace

// A helper's failed check ends the test function too.
#define STEP(call)                              \
  do {                                          \
    call;                                       \
    if (QTest::currentTestFailed()) return;     \
  } while (0)

class TestFirstUse : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();

  void magicSquare1();
  void magicSquare2();
  void fourColours();
  void pictureLogic();

private:
  // The open command with the open dialog answered by PATH; the window it made (nullptr
  // when another dialog came up or the window is not of kind W).
  template <class W>
  W* OpenThroughMenu(const QString& path);
  // The frame's step interval, then Auto with STOP pressed inside the search: not solved,
  // "Nincs megoldás?!!", and the board as the search left it.
  void AutoStopped();
  // Auto at the frame's step interval to a solution: the success window, and with
  // FILLED every cell holds something.
  void AutoSolves(bool filled = true);
  // The moves of a magic-square window: a digit its row already holds is refused with the
  // message; under Súgás that digit's item is hidden and one that fits is placed.
  void PlayMagicMoves(TBuvosNegyzetCHild& w);
  // A sample whose search runs long, opened beside the window in play: Auto stopped,
  // Ismét, and the window closed again.
  template <class W>
  void StopOnSample(const QString& path);
  // Ismét brings back the board as it was opened.
  void RestartGives(const QStringList& opened);
  // Save (a NONAME window asks for a name), close, open the saved file again: its window.
  template <class W>
  W* SaveCloseReopen(const QString& name, bool saveAs);
  // Export through the frame's command: the handler (a recorder here, so no program is
  // started) gets one new .xlsx in the temporary folder whose sheet is named after the
  // caption's file and holds that name in A1; no dialog comes up.
  void ExportStep();

  QTemporaryDir* dir_ = nullptr;
  talvo::ScriptedDialogService* dialogs_ = nullptr;
  TMainForm* form_ = nullptr;
};

void TestFirstUse::init() {
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
  dialogs_ = new talvo::ScriptedDialogService;
  form_ = new TMainForm;
  form_->resize(900, 700);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  // Each case's export starts a spreadsheet application of its own.
  talvo::automation::Application::Quit();
}

void TestFirstUse::cleanup() {
  for (TMDIChild* w : form_->MDIChildren()) w->CloseWindow();
  Flush();
  delete form_;
  delete dialogs_;
  delete dir_;
}

void TestFirstUse::ExportStep() {
  TMDIChild* w = form_->ActiveChild();
  QVERIFY(w);
  const QString name = QFileInfo(w->Caption()).fileName();
  QStringList handed;
  auto before = talvo::automation::SetOpenHandler([&](const QString& f) {
    handed << f;
    return true;
  });
  dialogs_->Clear();
  form_->ExporWordbe1Click();
  Flush();
  talvo::automation::SetOpenHandler(before);
  for (const QString& f : handed) QVERIFY(QFile::exists(f));
  const XlsxBook book = handed.size() == 1 ? ReadXlsx(handed[0]) : XlsxBook{};
  for (const QString& f : handed) QFile::remove(f);
  QCOMPARE(handed.size(), 1);
  QVERIFY(dialogs_->shown.isEmpty());
  QCOMPARE(QFileInfo(handed[0]).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  QVERIFY(handed[0].endsWith(QStringLiteral(".xlsx")));
  QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
  QCOMPARE(book.Names(), QStringList{name});
  QCOMPARE(book.Sheet().Value(QStringLiteral("A1")).toString(), name);
}

template <class W>
W* TestFirstUse::OpenThroughMenu(const QString& path) {
  dialogs_->Clear();
  dialogs_->openAnswers << QStringList{path};
  form_->FileOpenItemClick();
  Flush();
  // The open dialog was shown, and nothing else.
  if (dialogs_->shown.size() != 1 || dialogs_->shown[0].kind != QStringLiteral("open")) {
    qWarning() << dialogs_->ModalTexts();
    return nullptr;
  }
  dialogs_->Clear();
  auto* w = qobject_cast<W*>(form_->ActiveChild());
  if (w && w->Caption() != path) return nullptr;
  return w;
}

void TestFirstUse::AutoStopped() {
  dialogs_->Clear();
  form_->StepIntervalClick(5);
  StopWhenRunning stop(*form_);
  form_->Automata1Click();
  Flush();
  QVERIFY(stop.pressed);
  TMDIChild* w = form_->ActiveChild();
  QVERIFY(w);
  QVERIFY(!w->Solved);
  QVERIFY(!w->AutoRunning);
  QCOMPARE(dialogs_->shown.last().name, QStringLiteral("frmSzoveg"));
  QCOMPARE(Messages(*dialogs_), QStringList{kNoSolution});
  QVERIFY(form_->Automata1->isEnabled());
  QVERIFY(!form_->STOP1->isEnabled());
}

void TestFirstUse::AutoSolves(bool filled) {
  dialogs_->Clear();
  form_->StepIntervalClick(5);
  form_->Automata1Click();
  Flush();
  TMDIChild* w = form_->ActiveChild();
  QVERIFY(w);
  QCOMPARE(w->StepInterval, 5);
  QVERIFY(w->Solved);
  QCOMPARE(dialogs_->shown.size(), 1);
  QCOMPARE(dialogs_->shown[0].name, QStringLiteral("frmSiker"));
  if (filled) QVERIFY(!Board(*w).join("").contains('.'));
}

void TestFirstUse::RestartGives(const QStringList& opened) {
  dialogs_->Clear();
  form_->Ismt1Click();
  Flush();
  TMDIChild* w = form_->ActiveChild();
  QVERIFY(w);
  QCOMPARE(Board(*w), opened);
  QVERIFY(dialogs_->shown.isEmpty());
}

template <class W>
void TestFirstUse::StopOnSample(const QString& path) {
  W* w = OpenThroughMenu<W>(path);
  QVERIFY(w);
  const QStringList opened = Board(*w);
  STEP(AutoStopped());
  STEP(RestartGives(opened));
  w->CloseWindow();
  Flush();
}

template <class W>
W* TestFirstUse::SaveCloseReopen(const QString& name, bool saveAs) {
  const QString path = dir_->filePath(name);
  dialogs_->Clear();
  dialogs_->saveAnswers << path;
  if (saveAs)
    form_->FileSaveAsItemClick();
  else
    form_->FileSaveItemClick();
  if (!dialogs_->saveAnswers.isEmpty() || !QFile::exists(path)) return nullptr;
  form_->FileCloseItemClick();
  Flush();
  if (form_->MDIChildCount() != 0) return nullptr;
  return OpenThroughMenu<W>(path);
}

// ---- magic square 1 ----

namespace {

// Points the popup at a cell of the board and opens it, as the right button does.
void PopAt(TBuvosNegyzetCHild& w, int row, int column) {
  const int n = w.Core().Size();
  w.Image1MouseMove((column - 1) * w.BoardWidth / n + 3, (row - 1) * w.BoardHeight / n + 3);
  w.PopupMenu1Popup();
}

// The first empty cell whose row already holds a digit, and that digit.
bool EmptyCellBesideDigit(const QStringList& board, int& row, int& column, int& digit) {
  for (int r = 0; r < board.size(); ++r) {
    const QString& line = board[r];
    const int given = line.indexOf(QRegularExpression("[1-9]"));
    const int empty = line.indexOf('.');
    if (given < 0 || empty < 0) continue;
    row = r + 1;
    column = empty + 1;
    digit = line[given].digitValue();
    return true;
  }
  return false;
}

QList<int> VisibleDigits(TBuvosNegyzetCHild& w) {
  QList<int> out;
  for (int d = 1; d <= w.Core().Size(); ++d)
    if (w.DigitItems[d]->isVisible() && w.DigitItems[d]->isEnabled()) out << d;
  return out;
}

}  // namespace

void TestFirstUse::PlayMagicMoves(TBuvosNegyzetCHild& w) {
  const QStringList before = Board(w);
  int row = 0, column = 0, digit = 0;
  QVERIFY(EmptyCellBesideDigit(before, row, column, digit));
  dialogs_->Clear();
  PopAt(w, row, column);
  QCOMPARE(w.PopupRow, row);
  QCOMPARE(w.PopupColumn, column);
  QVERIFY(w.DigitItems[digit]->isVisible());
  w.DigitItems[digit]->trigger();
  QCOMPARE(Messages(*dialogs_), QStringList{kWrongMove});
  QCOMPARE(Board(w), before);
  form_->Sgs1Click();
  QVERIFY(w.HintMode);
  QVERIFY(form_->Sgs1->isChecked());
  PopAt(w, row, column);
  QVERIFY(!w.DigitItems[digit]->isVisible());
  const QList<int> fits = VisibleDigits(w);
  QVERIFY(!fits.isEmpty());
  QVERIFY(!fits.contains(digit));
  dialogs_->Clear();
  w.DigitItems[fits.first()]->trigger();
  QVERIFY(dialogs_->shown.isEmpty());
  QCOMPARE(Board(w)[row - 1][column - 1], QChar('0' + fits.first()));
  // Töröl takes the entry back, and a fitting digit goes in again.
  PopAt(w, row, column);
  QVERIFY(w.Trl1->isEnabled());
  w.Trl1->trigger();
  QCOMPARE(Board(w), before);
  PopAt(w, row, column);
  w.DigitItems[fits.first()]->trigger();
  QVERIFY(Board(w) != before);
  form_->Norml1Click();
  QVERIFY(!w.HintMode);
}

void TestFirstUse::magicSquare1() {
  const QString sample = QStringLiteral(TALVO_EXAMPLES "/konnyu.bv1");
  auto* w = OpenThroughMenu<TBuvosNegyzet01CHild>(sample);
  QVERIFY(w);
  const QStringList opened = Board(*w);
  STEP(PlayMagicMoves(*w));

  STEP(AutoStopped());
  QVERIFY(Board(*w) != opened);
  STEP(RestartGives(opened));
  STEP(AutoSolves());
  STEP(ExportStep());

  // A new puzzle: edit mode, a few givens from the popup.
  form_->Bvsngyzet11Click();
  Flush();
  auto* n = qobject_cast<TBuvosNegyzet01CHild*>(form_->ActiveChild());
  QVERIFY(n && n != w);
  QVERIFY(n->EditMode);
  QVERIFY(n->Caption().contains(QStringLiteral("NONAME")));
  const QList<QPoint> cells{{1, 1}, {5, 5}, {9, 9}};
  for (int i = 0; i < cells.size(); ++i) {
    PopAt(*n, cells[i].x(), cells[i].y());
    n->DigitItems[i + 1]->trigger();
  }
  QCOMPARE(Board(*n)[0][0], QChar('1'));
  QCOMPARE(Board(*n)[4][4], QChar('2'));
  QCOMPARE(Board(*n)[8][8], QChar('3'));
  form_->MDIClient->setActiveSubWindow(n->SubWindow());
  Flush();
  w->CloseWindow();
  Flush();
  QCOMPARE(form_->MDIChildCount(), 1);
  auto* again = SaveCloseReopen<TBuvosNegyzet01CHild>(QStringLiteral("elso.bv1"), false);
  QVERIFY(again);
  QVERIFY(!again->EditMode);
  const QStringList saved = Board(*again);
  QCOMPARE(saved[0][0], QChar('1'));
  QCOMPARE(saved[4][4], QChar('2'));
  QCOMPARE(saved[8][8], QChar('3'));
  STEP(AutoSolves());
  // The givens stay where they were entered.
  QCOMPARE(Board(*again)[4][4], QChar('2'));
}

void TestFirstUse::magicSquare2() {
  const QString sample = QStringLiteral(TALVO_EXAMPLES "/otos.bv2");
  auto* w = OpenThroughMenu<TBuvosNegyzet02CHild>(sample);
  QVERIFY(w);
  QCOMPARE(w->Core().Size(), 5);
  const QStringList opened = Board(*w);
  STEP(PlayMagicMoves(*w));
  STEP(RestartGives(opened));
  STEP(AutoSolves());
  STEP(ExportStep());

  // The long search: an empty 9x9 square, STOP pressed while it runs.
  dialogs_->inputAnswers << QStringLiteral("9");
  form_->Bvsngyzet21Click();
  Flush();
  auto* big = qobject_cast<TBuvosNegyzet02CHild*>(form_->ActiveChild());
  QVERIFY(big && big != w);
  QCOMPARE(big->Core().Size(), 9);
  const QStringList empty = Board(*big);
  QCOMPARE(empty, QStringList(9, QString(9, '.')));
  STEP(AutoStopped());
  STEP(RestartGives(empty));
  big->CloseWindow();
  w->CloseWindow();
  Flush();
  QCOMPARE(form_->MDIChildCount(), 0);

  // A new 5x5 puzzle with two givens, saved under a name, opened again and solved.
  dialogs_->inputAnswers << QStringLiteral("5");
  form_->Bvsngyzet21Click();
  Flush();
  auto* n = qobject_cast<TBuvosNegyzet02CHild*>(form_->ActiveChild());
  QVERIFY(n);
  QVERIFY(n->EditMode);
  QCOMPARE(n->Core().Size(), 5);
  PopAt(*n, 1, 1);
  n->DigitItems[1]->trigger();
  PopAt(*n, 5, 5);
  n->DigitItems[2]->trigger();
  auto* again = SaveCloseReopen<TBuvosNegyzet02CHild>(QStringLiteral("elso.bv2"), false);
  QVERIFY(again);
  QCOMPARE(again->Core().Size(), 5);
  QCOMPARE(Board(*again)[0][0], QChar('1'));
  QCOMPARE(Board(*again)[4][4], QChar('2'));
  STEP(AutoSolves());
  QCOMPARE(Board(*again)[0][0], QChar('1'));
}

// ---- four colours ----

namespace {

void PopAt(TCsakNegySzinCHild& w, int col, int row) {
  w.Image1MouseMove((col - 1) * w.CellWidth + w.CellWidth / 2,
                    (row - 1) * w.CellHeight + w.CellHeight / 2);
  w.PopupMenu1Popup();
}

// A click on one side of a cell in edit mode: puts up or takes down a wall there.
void WallClick(TCsakNegySzinCHild& w, int col, int row, char side) {
  const int cw = w.CellWidth, ch = w.CellHeight;
  const int x0 = (col - 1) * cw, y0 = (row - 1) * ch;
  QPoint p;
  switch (side) {
    case 't': p = {x0 + cw / 2, y0 + 2}; break;
    case 'b': p = {x0 + cw / 2, y0 + ch - 2}; break;
    case 'l': p = {x0 + 2, y0 + ch / 2}; break;
    default: p = {x0 + cw - 2, y0 + ch / 2}; break;
  }
  w.Image1MouseMove(p.x(), p.y());
  w.Image1Click();
}

}  // namespace

void TestFirstUse::fourColours() {
  const QString sample = QStringLiteral(TALVO_EXAMPLES "/kicsi.cns");
  auto* w = OpenThroughMenu<TCsakNegySzinCHild>(sample);
  QVERIFY(w);
  const QStringList opened = Board(*w);
  // Area 1 touches the given red area A: red is refused there.
  PopAt(*w, 1, 1);
  QVERIFY(w->N11->isVisible() && w->N11->isEnabled());
  w->N11->trigger();
  QCOMPARE(Messages(*dialogs_), QStringList{kWrongMove});
  QCOMPARE(Board(*w), opened);
  // Blue for area 1, then taken back with Töröl.
  dialogs_->Clear();
  PopAt(*w, 1, 1);
  w->N31->trigger();
  QVERIFY(dialogs_->shown.isEmpty());
  QCOMPARE(Board(*w)[0][0], QChar('3'));
  PopAt(*w, 2, 1);
  QVERIFY(w->Trl1->isEnabled());
  w->Trl1->trigger();
  QCOMPARE(Board(*w), opened);
  // Súgás: red is hidden over area 1; a colour that fits is placed.
  form_->Sgs1Click();
  QVERIFY(w->HintMode);
  PopAt(*w, 1, 1);
  QVERIFY(!w->N11->isVisible());
  QAction* fits = nullptr;
  for (QAction* a : {w->N31, w->N41, w->N21})
    if (a->isVisible() && a->isEnabled()) fits = fits ? fits : a;
  QVERIFY(fits);
  fits->trigger();
  QVERIFY(dialogs_->shown.isEmpty());
  QVERIFY(Board(*w) != opened);
  form_->Norml1Click();

  // The big map keeps a search busy long enough to be stopped.
  STEP(StopOnSample<TCsakNegySzinCHild>(QStringLiteral(TALVO_EXAMPLES "/gyuruk_32x32.cns")));
  QCOMPARE(form_->ActiveChild(), w);
  STEP(RestartGives(opened));
  STEP(AutoSolves());
  STEP(ExportStep());
  w->CloseWindow();
  Flush();

  // A new 3x3 map: a wall round the middle cell makes it an area of its own, coloured red.
  dialogs_->inputAnswers << QStringLiteral("3") << QStringLiteral("3");
  form_->Csakngyszn1Click();
  Flush();
  auto* n = qobject_cast<TCsakNegySzinCHild*>(form_->ActiveChild());
  QVERIFY(n);
  QVERIFY(n->EditMode);
  QVERIFY(n->CellWidth > 0);
  for (char side : {'t', 'b', 'l', 'r'}) WallClick(*n, 2, 2, side);
  QVERIFY(n->Map().Cell(2, 2).WallTop && n->Map().Cell(2, 2).WallRight);
  PopAt(*n, 2, 2);
  n->N11->trigger();
  auto* again = SaveCloseReopen<TCsakNegySzinCHild>(QStringLiteral("elso.cns"), false);
  QVERIFY(again);
  QCOMPARE(again->Map().MapCols(), 3);
  QCOMPARE(again->Map().MapRows(), 3);
  QCOMPARE(Board(*again)[1][1], QChar('1'));
  STEP(AutoSolves());
  QCOMPARE(Board(*again)[1][1], QChar('1'));
  QVERIFY(Board(*again)[0][0] != QChar('1'));
}

// ---- picture logic ----

void TestFirstUse::pictureLogic() {
  const QString sample = QStringLiteral(TALVO_EXAMPLES "/gyemant5.grl");
  auto* w = OpenThroughMenu<TGrafilogCHild>(sample);
  QVERIFY(w);
  const QStringList opened = Board(*w);
  QCOMPARE(opened, QStringList(5, QString(5, '.')));
  TPelColorStringGrid* board = w->PelColorStringGrid3;
  // Normal play takes any mark: the middle row, then Töröl on its ends.
  board->SetSelection({0, 2, 4, 2});
  w->PopupMenu3Popup();
  QVERIFY(w->Megjell1->isEnabled());
  w->Megjell1->trigger();
  QCOMPARE(Board(*w)[2], QStringLiteral("#####"));
  board->SetSelection({0, 2, 0, 2});
  w->PopupMenu3Popup();
  w->Trl1->trigger();
  QCOMPARE(Board(*w)[2], QStringLiteral(".####"));
  QVERIFY(dialogs_->shown.isEmpty());
  // Súgás: the top row's clue is one cell, so its second black cell is refused.
  form_->Sgs1Click();
  QVERIFY(w->HintMode);
  board->SetSelection({0, 0, 1, 0});
  w->PopupMenu3Popup();
  w->Megjell1->trigger();
  QCOMPARE(Messages(*dialogs_), QStringList{"\rHibás lépés a 1. sor 2. oszlopban"});
  QCOMPARE(Board(*w)[0], QStringLiteral("#...."));
  form_->Norml1Click();
  STEP(RestartGives(opened));

  // The bigger picture keeps a search busy long enough to be stopped.
  STEP(StopOnSample<TGrafilogCHild>(QStringLiteral(TALVO_EXAMPLES "/kor25.grl")));
  QCOMPARE(form_->ActiveChild(), w);
  STEP(AutoSolves(false));
  const QStringList solved = Board(*w);
  QCOMPARE(solved, (QStringList{"..#..", ".###.", "#####", ".###.", "..#.."}));
  STEP(ExportStep());

  w->CloseWindow();
  Flush();

  // A new 5x5 picture, an arrow: the four sizes answered, its clues typed in edit mode (the
  // column clues in the lower of two cells, so saving has to pack them).
  dialogs_->Clear();
  dialogs_->inputAnswers << QStringLiteral("5") << QStringLiteral("5") << QStringLiteral("3")
                         << QStringLiteral("2");
  form_->Grafilogika1Click();
  Flush();
  auto* n = qobject_cast<TGrafilogCHild*>(form_->ActiveChild());
  QVERIFY(n);
  QVERIFY(n->EditMode);
  QVERIFY(n->ClueEditing());
  QVERIFY(dialogs_->inputAnswers.isEmpty());
  QCOMPARE(n->Model().BoardRows(), 5);
  QCOMPARE(n->Model().BoardCols(), 5);
  const QList<QStringList> rowClues{{"1"}, {"3"}, {"1", "1", "1"}, {"1"}, {"1"}};
  const QStringList colClues{"1", "1", "5", "1", "1"};
  for (int r = 0; r < rowClues.size(); ++r)
    for (int c = 0; c < rowClues[r].size(); ++c) {
      n->PelColorStringGrid1->SetCurrent(c, r);
      QTest::keyClicks(n->PelColorStringGrid1, rowClues[r][c]);
    }
  for (int c = 0; c < colClues.size(); ++c) {
    n->PelColorStringGrid2->SetCurrent(c, 1);
    QTest::keyClicks(n->PelColorStringGrid2, colClues[c]);
  }
  QCOMPARE(n->PelColorStringGrid1->Cell(2, 2), QStringLiteral("1"));
  QCOMPARE(n->PelColorStringGrid2->Cell(2, 1), QStringLiteral("5"));
  auto* again = SaveCloseReopen<TGrafilogCHild>(QStringLiteral("elso.grl"), false);
  QVERIFY(again);
  QVERIFY(!again->EditMode);
  QCOMPARE(again->Model().BoardRows(), 5);
  QCOMPARE(again->Model().BoardCols(), 5);
  // Each column's one clue was packed out of the lower cell.
  QCOMPARE(again->Model().MaxRowClues(), uint16_t(3));
  QCOMPARE(again->Model().MaxColClues(), uint16_t(1));
  QCOMPARE(again->Model().ColClue(3, 1), uint8_t(5));
  QCOMPARE(Board(*again), QStringList(5, QString(5, '.')));
  STEP(AutoSolves(false));
  QCOMPARE(Board(*again), (QStringList{"..#..", ".###.", "#.#.#", "..#..", "..#.."}));
}

QTEST_MAIN(TestFirstUse)
#include "test_first_use.moc"
