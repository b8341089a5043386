// A running check in the frame: what the mode strip says while it runs (the seconds and the
// engine's nodes, updated every second), the commands that wait for it, what STOP says for
// each of the two commands, and the maps' answer about swapped colours in the message.

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>
#include <thread>

#include "Childwin.h"
#include "Main.h"
#include "PuzzleKinds.h"
#include "ScriptedDialogs.h"

namespace {

QString Example(const char* name) { return QStringLiteral(TALVO_EXAMPLES "/") + name; }

// A check that publishes a node count and then runs until it is stopped.
constexpr long long kNodes = 4321;
talvo::PuzzleKind waiting;
void HoldCheck(TMDIChild* w) {
  waiting = *w->Kind;
  waiting.makeCheck = [](const talvo::PuzzleCore&, bool) -> talvo::check::CheckJob {
    return [](const talvo::check::CheckControl& control) {
      if (control.progress) control.progress->nodes = kNodes;
      while (!control.Stopped()) std::this_thread::yield();
      return talvo::check::CheckResult{};
    };
  };
  w->Kind = &waiting;
}

// Auto (the item and the button) and Ismét as the frame offers them now.
bool AutoOffered(TMainForm& form) {
  return form.Automata1->isEnabled() && form.SpeedButton1->isEnabled() && form.Ismt1->isEnabled();
}
bool AutoRefused(TMainForm& form) {
  return !form.Automata1->isEnabled() && !form.SpeedButton1->isEnabled() && !form.Ismt1->isEnabled();
}

}  // namespace

class TestCheckRunning : public QObject {
  Q_OBJECT

private slots:
  void runningState_data() {
    QTest::addColumn<bool>("quick");
    QTest::addColumn<QString>("stopped");
    QTest::newRow("Ellenőrzés") << false << QStringLiteral("Az ellenőrzés megszakítva.");
    QTest::newRow("Gyors megoldás") << true << QStringLiteral("A gyors megoldás megszakítva.");
  }

  void runningState() {
    QFETCH(bool, quick);
    QFETCH(QString, stopped);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    QCoreApplication::processEvents();
    TMDIChild* w = form.ActiveChild();
    QVERIFY(w);
    const QString mode = w->StaticText1->text();
    QCOMPARE(mode, QStringLiteral("Kézi rejtvényfejtés (normál mód)"));
    QVERIFY(AutoOffered(form));
    HoldCheck(w);

    QString first, later;
    bool refused = false, refusedAgain = false, offeredElsewhere = false;
    int steps = -1;
    QTimer::singleShot(0, &form, [&] {
      QCoreApplication::processEvents();  // the posted state change
      first = w->StaticText1->text();
      refused = AutoRefused(form);
      // The commands do nothing meanwhile.
      form.Automata1Click();
      form.Ismt1Click();
      steps = int(w->TotalSteps);
      // A second later the strip says so, with the engine's nodes.
      QTRY_VERIFY_WITH_TIMEOUT(!w->StaticText1->text().contains(QStringLiteral(" 0 mp")), 5000);
      later = w->StaticText1->text();
      // Another window is not held back by this one's check.
      QVERIFY(form.OpenPuzzleFile(Example("otos.bv2")));
      QCoreApplication::processEvents();
      offeredElsewhere = form.ActiveChild() != w && AutoOffered(form);
      form.MDIClient->setActiveSubWindow(w->SubWindow());
      QCoreApplication::processEvents();
      refusedAgain = form.ActiveChild() == w && AutoRefused(form) &&
                     w->StaticText1->text().startsWith(QStringLiteral("Ellenőrzés folyamatban..."));
      form.STOP1Click();
    });
    dialogs.Clear();
    (quick ? form.Gyorsmegolds1 : form.Ellenrzs1)->trigger();

    QVERIFY2(first.startsWith(QStringLiteral("Ellenőrzés folyamatban... 0 mp (")), qPrintable(first));
    QVERIFY(refused);
    QCOMPARE(steps, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^Ellenőrzés folyamatban\\.\\.\\. [1-9][0-9]* mp \\(4321 csomópont\\)$"))
                 .match(later)
                 .hasMatch(),
             qPrintable(later));
    QVERIFY(offeredElsewhere);
    QVERIFY(refusedAgain);
    QCOMPARE(dialogs.ModalTexts(), QStringList{stopped});
    QVERIFY(!w->CheckRunning);
    QCOMPARE(w->StaticText1->text(), mode);
    QVERIFY(AutoOffered(form));
  }

  // The message adds whether the colouring is unique apart from swapping colours.
  void apartFromSwaps_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("only swaps") << TALVO_FIXTURES "/check/triangle.cns"
                                << QStringLiteral("A rejtvénynek több megoldása van.\r"
                                                  "A színek felcserélésétől eltekintve a színezés egyértelmű.");
    QTest::newRow("more than swaps") << TALVO_FIXTURES "/check/two_colourings.cns"
                                     << QStringLiteral("A rejtvénynek több megoldása van.\r"
                                                       "A színek felcserélésén túl is több színezés van.");
    QTest::newRow("one free colour") << Example("kicsi.cns")
                                     << QStringLiteral("A rejtvénynek több megoldása van.");
  }

  void apartFromSwaps() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.show();
    QVERIFY(form.OpenPuzzleFile(file));
    QCoreApplication::processEvents();
    dialogs.Clear();
    form.Ellenrzs1->trigger();
    QCOMPARE(dialogs.ModalTexts(), QStringList{message});
  }
};

QTEST_MAIN(TestCheckRunning)
#include "test_check_running.moc"
