// A puzzle made in memory opened by the frame as a new untitled window of its kind: the
// caption of a new puzzle, normal mode, the board the core held, and a Mentés that asks for
// a name and writes the kind's own file.

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "Childwin.h"
#include "FrameTestUtil.h"
#include "MagicCore.h"
#include "Main.h"
#include "PuzzleCore.h"
#include "PuzzleKinds.h"
#include "ScriptedDialogs.h"

namespace {

const talvo::PuzzleKind* KindOf(const QString& extension) { return talvo::KindForExtension(extension); }

using frametest::ReadAll;
using frametest::Settle;

}  // namespace

class TestUntitledWindow : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void opensAsNewPuzzle_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("extension");
    QTest::newRow("magic 1") << "konnyu.bv1" << ".bv1";
    QTest::newRow("magic 2") << "otos.bv2" << ".bv2";
    QTest::newRow("four colours") << "kicsi.cns" << ".cns";
    QTest::newRow("picture logic") << "gyemant5.grl" << ".grl";
  }
  void opensAsNewPuzzle() {
    QFETCH(QString, file);
    QFETCH(QString, extension);
    const talvo::PuzzleKind* kind = KindOf(extension);
    QVERIFY(kind);
    std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, TALVO_EXAMPLES "/" + file.toStdString()),
             talvo::ReadOutcome::Loaded);
    std::string own;
    QVERIFY(core->Write(own));

    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // One window already open: the new one is numbered after it, as a new puzzle would be.
    form.OpenPuzzleFile(QStringLiteral(TALVO_EXAMPLES "/konnyu.bv1"));
    TMDIChild* w = form.OpenUntitledPuzzle(*kind, *core);
    Settle();
    QVERIFY(w);
    QCOMPARE(form.ActiveChild(), w);
    QCOMPARE(form.MDIChildCount(), 2);
    QCOMPARE(w->Caption(), QStringLiteral("NONAME2") + extension);
    QVERIFY(!w->EditMode);
    QCOMPARE(w->StaticText1->text(), QStringLiteral("Kézi rejtvényfejtés (normál mód)"));
    QCOMPARE(w->BoardLines(), core->BoardLines());
    QVERIFY(form.Fejts1->isEnabled());
    QVERIFY(form.FileSaveItem->isEnabled());
    QVERIFY(form.FileSaveAsItem->isEnabled());
    QVERIFY2(dialogs.ModalTexts().isEmpty(), qPrintable(dialogs.ModalTexts().join('|')));

    // Mentés asks for a name; cancelled, nothing is written and the caption stays.
    form.FileSaveItemClick();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.last().kind, QStringLiteral("save"));
    QCOMPARE(dialogs.shown.last().request.filter, kind->files->filterEntry);
    QCOMPARE(w->Caption(), QStringLiteral("NONAME2") + extension);

    // Given a name, it writes the kind's own file, and the window takes the name.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("mentett") + extension);
    dialogs.saveAnswers << target;
    form.FileSaveItemClick();
    QCOMPARE(w->Caption(), target);
    QCOMPARE(ReadAll(target), QByteArray::fromStdString(own));
  }

  void runningSearchHoldsSaveBack() {
    const talvo::PuzzleKind* kind = KindOf(QStringLiteral(".bv1"));
    std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, TALVO_EXAMPLES "/konnyu.bv1"), talvo::ReadOutcome::Loaded);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    TMDIChild* w = form.OpenUntitledPuzzle(*kind, *core);
    QVERIFY(w);
    w->AutoRunning = true;
    form.UpdateMenuItems();
    QVERIFY(!form.FileSaveItem->isEnabled());
    QVERIFY(!form.SaveBtn->isEnabled());
    w->AutoRunning = false;
    form.UpdateMenuItems();
    QVERIFY(form.SaveBtn->isEnabled());
  }

  // Saved in play, a magic square keeps its puzzle: the moves made on it are not givens.
  void saveInPlayKeepsThePuzzle() {
    const talvo::PuzzleKind* kind = KindOf(QStringLiteral(".bv1"));
    std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, TALVO_EXAMPLES "/konnyu.bv1"), talvo::ReadOutcome::Loaded);
    std::string own;
    QVERIFY(core->Write(own));
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    TMDIChild* w = form.OpenUntitledPuzzle(*kind, *core);
    QVERIFY(w);
    auto& board = static_cast<talvo::magic::MagicCore&>(w->Core());
    int row = 0, column = 0;
    for (int r = 1; r <= 9 && !row; ++r)
      for (int c = 1; c <= 9 && !row; ++c)
        if (board.Cell(r, c) == 0) row = r, column = c;
    QVERIFY(row > 0);
    for (int d = 1; d <= 9; ++d)
      if (board.PlaceDigit(row, column, d, false)) break;
    QVERIFY(talvo::magic::IsEntry(board.Cell(row, column)));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("played.bv1"));
    dialogs.saveAnswers << target;
    form.FileSaveItemClick();
    QCOMPARE(ReadAll(target), QByteArray::fromStdString(own));
  }

  // A puzzle the kind's own reader refuses opens nothing: the reader's message, no window.
  void refusedPuzzleOpensNothing() {
    const talvo::PuzzleKind* kind = KindOf(QStringLiteral(".grl"));
    std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, TALVO_FIXTURES "/picture/sums_differ.grl"),
             talvo::ReadOutcome::SumMismatch);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(!form.OpenUntitledPuzzle(*kind, *core));
    Settle();
    QCOMPARE(form.MDIChildCount(), 0);
    QCOMPARE(dialogs.ModalTexts(),
             QStringList{QStringLiteral("Hibás file!\rHiba: Nem megegyező sor és oszlop adatok!")});
  }

  // No file holds such a puzzle yet: closing it asks as for a change until it is saved.
  void closingAsksUntilSaved() {
    using Answer = talvo::DialogService::Answer;
    const talvo::PuzzleKind* kind = KindOf(QStringLiteral(".grl"));
    std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, TALVO_EXAMPLES "/gyemant5.grl"), talvo::ReadOutcome::Loaded);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenUntitledPuzzle(*kind, *core));
    Settle();
    dialogs.questionAnswers << Answer::Cancel;
    form.FileCloseItemClick();
    Settle();
    QCOMPARE(form.MDIChildCount(), 1);
    QCOMPARE(dialogs.shown.last().kind, QStringLiteral("question"));
    QCOMPARE(dialogs.shown.last().text, QStringLiteral("Menti a változásokat?"));

    QTemporaryDir dir;
    dialogs.saveAnswers << dir.filePath(QStringLiteral("kep.grl"));
    form.FileSaveItemClick();
    dialogs.Clear();
    form.FileCloseItemClick();
    Settle();
    QCOMPARE(form.MDIChildCount(), 0);
    for (const talvo::ShownDialog& d : dialogs.shown) QVERIFY(d.kind != QStringLiteral("question"));
  }
};

QTEST_MAIN(TestUntitledWindow)
#include "test_untitled_window.moc"
