// The check in the frame: the two items of the Megoldás menu, their states, the answers in
// the message window, STOP of a running check and the board Gyors megoldás fills.

#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <thread>
#include <QtTest>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_csnsz.h"
#include "Main.h"
#include "PuzzleKinds.h"
#include "ScriptedDialogs.h"
#include "Interim.h"

namespace {

const QString kOne = QStringLiteral("A rejtvénynek egyetlen megoldása van.");
const QString kNone = QStringLiteral("A rejtvénynek nincs megoldása.");
const QString kMany = QStringLiteral("A rejtvénynek több megoldása van.");

QString Example(const char* name) { return QStringLiteral(TALVO_EXAMPLES "/") + name; }

// Holds a window's check back: its job starts the engine only once Open() is called or the
// check's stop flag is raised, so a test can act while the check runs, without timing.
struct GatedCheck {
  static inline std::atomic<bool> opened{false};
  static inline talvo::check::CheckJob (*real)(const talvo::PuzzleCore&, bool) = nullptr;
  static inline talvo::PuzzleKind kind;

  static void Install(TMDIChild* w) {
    opened = false;
    kind = *w->Kind;
    real = w->Kind->makeCheck;
    kind.makeCheck = [](const talvo::PuzzleCore& core, bool edit) -> talvo::check::CheckJob {
      talvo::check::CheckJob job = real(core, edit);
      return [job](const talvo::check::StopFlag* stop) {
        while (!opened.load() && !stop->load()) std::this_thread::yield();
        return job(stop);
      };
    };
    w->Kind = &kind;
  }
  static void Open() { opened = true; }
};

}  // namespace

class TestCheckWindow : public QObject {
  Q_OBJECT

private slots:
  void items() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QCOMPARE(form.Ellenrzs1->text(), QStringLiteral("&Ellenőrzés"));
    QCOMPARE(form.Ellenrzs1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    QCOMPARE(form.Ellenrzs1->statusTip(),
             QStringLiteral("A rejtvény megoldásainak száma: nincs, egy vagy több"));
    QCOMPARE(form.Gyorsmegolds1->text(), QStringLiteral("&Gyors megoldás"));
    QCOMPARE(form.Gyorsmegolds1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(form.Gyorsmegolds1->statusTip(),
             QStringLiteral("A rejtvény megoldása azonnal, lépések nélkül"));
    QVERIFY(form.Fejts1Menu->actions().at(form.Fejts1Menu->actions().indexOf(form.Ellenrzs1) - 1)
                ->isSeparator());

    // No puzzle window: nothing to check.
    form.UpdateMenuItems();
    QVERIFY(!form.Ellenrzs1->isEnabled());
    QVERIFY(!form.Gyorsmegolds1->isEnabled());

    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    QCoreApplication::processEvents();
    TMDIChild* w = form.ActiveChild();
    QVERIFY(w);
    QVERIFY(form.Ellenrzs1->isEnabled());
    QVERIFY(form.Gyorsmegolds1->isEnabled());

    // While Auto runs both are off, and back on after it.
    w->AutoRunning = true;
    form.UpdateMenuItems();
    QVERIFY(!form.Ellenrzs1->isEnabled());
    QVERIFY(!form.Gyorsmegolds1->isEnabled());
    w->AutoRunning = false;
    form.UpdateMenuItems();
    QVERIFY(form.Ellenrzs1->isEnabled());
  }

  void answers_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("one") << "konnyu.bv1" << kOne;
    QTest::newRow("none") << "megoldhatatlan.bv1" << kNone;
    QTest::newRow("several maps") << "kicsi.cns" << kMany;
    QTest::newRow("picture") << "fa15.grl" << kOne;
  }

  void answers() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example(file.toLatin1().constData())));
    QCoreApplication::processEvents();
    const std::vector<std::string> before = form.ActiveChild()->BoardLines();
    dialogs.Clear();
    form.Ellenrzs1->trigger();
    QCOMPARE(dialogs.ModalTexts(), QStringList{message});
    QVERIFY(form.ActiveChild()->BoardLines() == before);  // the check leaves the board alone
    QVERIFY(!form.ActiveChild()->CheckRunning);
  }

  void wrongMove() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    QCoreApplication::processEvents();
    auto* w = form.findChild<TBuvosNegyzet01CHild*>();
    QVERIFY(w);
    // The solution from Gyors megoldás, then a digit that fits a cell but is not its own.
    form.Gyorsmegolds1->trigger();
    const std::vector<std::string> solution = w->BoardLines();
    w->Core().Restart();
    bool moved = false;
    for (int r = 1; r <= 9 && !moved; ++r)
      for (int c = 1; c <= 9 && !moved; ++c)
        for (int d = 1; d <= 9 && !moved; ++d)
          if (w->Core().Cell(r, c) == 0 && d != solution[r - 1][c - 1] - '0' &&
              w->Core().Fits(r, c, d))
            moved = w->Core().PlaceDigit(r, c, d, false);
    QVERIFY(moved);
    dialogs.Clear();
    form.Ellenrzs1->trigger();
    QCOMPARE(dialogs.ModalTexts(),
             QStringList{kOne + QChar(13) + QStringLiteral("Az eddigi lépésekkel nem oldható meg.")});
  }

  void quickSolve_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("magic1") << "konnyu.bv1";
    QTest::newRow("map") << "kicsi.cns";
    QTest::newRow("picture") << "kor25.grl";
  }

  void quickSolve() {
    QFETCH(QString, file);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example(file.toLatin1().constData())));
    QCoreApplication::processEvents();
    TMDIChild* w = form.ActiveChild();
    w->Solved = false;
    dialogs.Clear();
    form.Gyorsmegolds1->trigger();
    QVERIFY(w->Solved);  // set by the kind's own redraw from its solved test
    QCOMPARE(dialogs.shown.size(), qsizetype(1));
    QCOMPARE(dialogs.shown[0].name, QStringLiteral("frmSiker"));
    // A magic square or map has no empty cell left; a picture's test is its columns.
    if (!file.endsWith(".grl"))
      for (const std::string& line : w->BoardLines()) QVERIFY(line.find('.') == std::string::npos);
  }

  void quickSolveWithoutSolution() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("nincs_megoldas.cns")));
    QCoreApplication::processEvents();
    const std::vector<std::string> before = form.ActiveChild()->BoardLines();
    dialogs.Clear();
    form.Gyorsmegolds1->trigger();
    QCOMPARE(dialogs.ModalTexts(), QStringList{kNone});
    QVERIFY(!form.ActiveChild()->Solved);
    QVERIFY(form.ActiveChild()->BoardLines() == before);
  }

  // A saved position opened while the picture's check runs would put another puzzle under
  // the answer: Gyors megoldás would then fill the old puzzle's solution into it (here one
  // of more columns, past the ends of the solution's lines). The open waits for the check.
  // A move made while the check runs: its answer is about another position, so it is not
  // given (and Gyors megoldás fills nothing).
  void boardChangedDuringCheck() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    QCoreApplication::processEvents();
    auto* w = qobject_cast<TBuvosNegyzet01CHild*>(form.ActiveChild());
    QVERIFY(w);
    GatedCheck::Install(w);
    // The first empty cell gets a digit that fits it.
    int row = 0, col = 0;
    for (int r = 1; r <= 9 && !row; ++r)
      for (int c = 1; c <= 9 && !row; ++c)
        if (w->Core().Cell(r, c) == 0) row = r, col = c;
    QVERIFY(row);
    QTimer::singleShot(0, &form, [&] {
      for (int d = 1; d <= 9; ++d)
        if (w->Core().PlaceDigit(row, col, d, false)) break;
      GatedCheck::Open();
    });
    const std::vector<std::string> moved = [&] {
      dialogs.Clear();
      form.Gyorsmegolds1->trigger();
      return w->BoardLines();
    }();
    QCOMPARE(dialogs.ModalTexts(), QStringList{QStringLiteral("Az ellenőrzés megszakítva.")});
    QVERIFY(!w->Solved);
    QVERIFY(moved[row - 1][col - 1] != '.');
    int filled = 0;
    for (const std::string& line : moved)
      for (char ch : line) filled += ch != '.';
    int givens = 0;
    for (int r = 1; r <= 9; ++r)
      for (int c = 1; c <= 9; ++c) givens += talvo::magic::IsGiven(w->Core().Cell(r, c));
    QCOMPARE(filled, givens + 1);
  }

  void interimOpenWaitsForCheck() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("fa15.grl")));
    QCoreApplication::processEvents();
    auto* w = form.findChild<TGrafilogCHild*>();
    QVERIFY(w);
    QCOMPARE(int(w->Model().BoardCols()), 15);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    talvo::picture::GrLogPuzzle wider;
    wider.SetSize(w->Model().BoardRows(), 20, 5, 5);
    const QString interim = dir.filePath("wider.grt");
    {
      QFile f(interim);
      QVERIFY(f.open(QIODevice::WriteOnly));
      const std::string bytes = talvo::picture::WriteInterim(wider.Tables());
      f.write(bytes.data(), qint64(bytes.size()));
    }

    // The check answers only once the open has been tried.
    GatedCheck::Install(w);
    const QString caption = w->Caption();
    QTimer::singleShot(0, &form, [&] {
      dialogs.openAnswers << QStringList{interim};
      w->SpeedButton1Click();
      GatedCheck::Open();
    });
    dialogs.Clear();
    w->Solved = false;
    form.Gyorsmegolds1->trigger();
    QCOMPARE(w->Caption(), caption);
    QCOMPARE(int(w->Model().BoardCols()), 15);
    QVERIFY(w->Solved);
    QVERIFY(!w->CheckRunning);
  }


  // A check that runs until it is stopped: the engine's job behind a gate that opens only
  // when the stop flag is raised, so the test needs no timing.
  void stopLongCheck() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    QCoreApplication::processEvents();
    TMDIChild* w = form.ActiveChild();
    // The check waits for the stop flag.
    GatedCheck::Install(w);
    const std::vector<std::string> before = w->BoardLines();
    bool autoRan = true, itemsOff = false, stopOn = false, cursor = false;
    QTimer::singleShot(0, &form, [&] {
      QCoreApplication::processEvents();  // the posted state change
      itemsOff = !form.Ellenrzs1->isEnabled() && !form.Gyorsmegolds1->isEnabled();
      stopOn = form.STOP1->isEnabled() && form.SpeedButton2->isEnabled();
      cursor = QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      form.Automata1Click();  // refused while the check runs
      autoRan = w->AutoRunning || w->TotalSteps > 0;
      form.STOP1Click();
    });
    dialogs.Clear();
    form.Gyorsmegolds1->trigger();
    QVERIFY(itemsOff);
    QVERIFY(stopOn);
    QVERIFY(cursor);
    QVERIFY(!autoRan);
    QCOMPARE(dialogs.ModalTexts(), QStringList{QStringLiteral("A gyors megoldás megszakítva.")});
    QVERIFY(w->BoardLines() == before);
    QVERIFY(!w->Solved);
    QVERIFY(!w->CheckRunning);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form.Ellenrzs1->isEnabled());
  }

  // Closing the window while its check runs stops the check; no answer is shown.
  void closeStopsCheck() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    QCoreApplication::processEvents();
    QPointer<TMDIChild> w = form.ActiveChild();
    static talvo::PuzzleKind waiting;
    waiting = *w->Kind;
    waiting.makeCheck = [](const talvo::PuzzleCore&, bool) -> talvo::check::CheckJob {
      return [](const talvo::check::StopFlag* stop) {
        while (!stop->load()) std::this_thread::yield();
        return talvo::check::CheckResult{};
      };
    };
    w->Kind = &waiting;
    QTimer::singleShot(0, &form, [&] { w->CloseWindow(); });
    dialogs.Clear();
    form.Ellenrzs1->trigger();
    QVERIFY(dialogs.ModalTexts().isEmpty());
    QTRY_VERIFY(w.isNull());
  }

  // A picture being entered is checked with the clues typed so far, not with the tables of
  // the last save.
  void pictureInEditModeChecksTypedClues() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    dialogs.inputAnswers << QStringLiteral("2") << QStringLiteral("2") << QStringLiteral("1")
                         << QStringLiteral("1");
    form.Grafilogika1Click();
    QCoreApplication::processEvents();
    auto* w = qobject_cast<TGrafilogCHild*>(form.ActiveChild());
    QVERIFY(w);
    QVERIFY(w->EditMode);
    // Rows "1" and "1", columns "1" and "1": two solutions (the two diagonals).
    for (int i = 0; i < 2; ++i) {
      w->PelColorStringGrid1->SetCurrent(0, i);
      QTest::keyClicks(w->PelColorStringGrid1, QStringLiteral("1"));
      w->PelColorStringGrid2->SetCurrent(i, 0);
      QTest::keyClicks(w->PelColorStringGrid2, QStringLiteral("1"));
    }
    dialogs.Clear();
    form.Ellenrzs1->trigger();
    QCOMPARE(dialogs.ModalTexts(), QStringList{kMany});
    // The window's own tables are not touched by the check.
    QCOMPARE(int(w->Model().RowClue(1, 1)), 0);
  }
};

QTEST_MAIN(TestCheckWindow)
#include "test_check_window.moc"
