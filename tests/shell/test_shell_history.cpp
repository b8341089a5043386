// The frame around the hand moves and the windows: Visszavonás and Újra in the Megoldás menu,
// the commands that end the history, and the frame's window handling with many windows:
// Ctrl+Tab through every window in order, cascade after tile, minimized windows' titles,
// radio marks, the hint when a menu closes, the rules window's width, the status panel.

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include "BoardKeys.h"
#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_csnsz.h"
#include "MagicWindow.h"
#include "UnSzab.h"

using boardkeys::Flush;
using boardkeys::Frame;
using boardkeys::Keys;

namespace {

struct Kind {
  QString file;
  QStringList lines;
  QString moves;  // three moves by key
};

Kind KindRow(const QString& name) {
  if (name == "magic 1") {
    QStringList rows;
    for (int r = 0; r < 9; ++r) {
      QString row;
      for (int c = 0; c < 9; ++c) row += QChar('1' + ((r % 3) * 3 + r / 3 + c) % 9);
      rows << row;
    }
    rows[0][0] = '.';
    rows[8][8] = '.';
    return {"a.bv1", rows, "1 Del 1"};
  }
  if (name == "magic 2") return {"a.bv2", {"5", ".2345", "34512", "51234", "23451", "4512."}, "1 Del 1"};
  if (name == "four colours")
    return {"a.cns", {"6", "5", "1 1 2 2 3 3 ", "1 A 2 4 4 3 ", "5 5 5 4 B 3 ", "6 6 7 7 7 8 ", "6 C 7 9 9 8 "}, "2 Del 2"};
  return {"a.grl", {"Gyemant", "5", "1 ", "3 ", "5 ", "3 ", "1 ", "5", "1 ", "3 ", "5 ", "3 ", "1 "},
          "Right Right Space Del Space"};
}

QWidget* Board(TMDIChild* w) {
  if (auto* m = qobject_cast<TBuvosNegyzetCHild*>(w)) return m->Image1;
  if (auto* c = qobject_cast<TCsakNegySzinCHild*>(w)) return c->Image1;
  if (auto* g = qobject_cast<TGrafilogCHild*>(w)) return g->PelColorStringGrid3;
  return nullptr;
}

}  // namespace

class TestShellHistory : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void menuItems() {
    Frame f;
    TMainForm& form = *f.form;
    QCOMPARE(form.N9->isSeparator(), true);
    QCOMPARE(form.Visszavons1->text(), QStringLiteral("&Visszavonás"));
    QCOMPARE(form.Visszavons1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(form.Visszavons1->statusTip(), QStringLiteral("Az utolsó lépés visszavonása"));
    QCOMPARE(form.jra1->text(), QStringLiteral("Ú&jra"));
    QCOMPARE(form.jra1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(form.jra1->statusTip(), QStringLiteral("A visszavont lépés újra"));
    const QList<QAction*> items = form.Fejts1Menu->actions();
    QCOMPARE(items.mid(items.size() - 3), (QList<QAction*>{form.N9, form.Visszavons1, form.jra1}));
    QVERIFY(!form.Visszavons1->isEnabled() && !form.jra1->isEnabled());
  }

  void commandsEndTheHistory_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    for (const char* kind : {"magic 1", "magic 2", "four colours", "picture logic"})
      for (const char* command : {"Ismét", "Auto", "Gyors megoldás", "edit mode"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, command))) << kind << command;
  }
  void commandsEndTheHistory() {
    QFETCH(QString, kind);
    QFETCH(QString, command);
    Frame f;
    const Kind k = KindRow(kind);
    TMDIChild* w = f.Open<TMDIChild>(k.file, k.lines);
    QVERIFY(w);
    Keys(Board(w), k.moves);
    f.form->Visszavons1Click();
    Flush();
    QVERIFY(w->CanUndoMove() && w->CanRedoMove());
    QVERIFY(f.form->Visszavons1->isEnabled() && f.form->jra1->isEnabled());
    if (command == "Ismét") f.form->Ismt1->trigger();
    if (command == "Auto") f.form->Automata1Click();
    if (command == "Gyors megoldás") f.form->Gyorsmegolds1Click();
    if (command == "edit mode") w->StaticText1MouseDown(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    Flush();
    QVERIFY(!w->CanUndoMove());
    QVERIFY(!w->CanRedoMove());
    QVERIFY(!f.form->Visszavons1->isEnabled());
    QVERIFY(!f.form->jra1->isEnabled());
    // And Ctrl+Z then changes nothing.
    const std::vector<std::string> board = w->BoardLines();
    QTest::keyClick(Board(w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->BoardLines(), board);
  }

  void boardHasTheKeys_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"magic 1", "magic 2", "four colours", "picture logic"}) QTest::newRow(kind) << kind;
  }
  void boardHasTheKeys() {
    QFETCH(QString, kind);
    Frame f;
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    const Kind k = KindRow(kind);
    TMDIChild* one = f.Open<TMDIChild>("1" + k.file, k.lines);
    TMDIChild* two = f.Open<TMDIChild>("2" + k.file, k.lines);
    QVERIFY(one && two);
    QCOMPARE(QApplication::focusWidget(), Board(two));
    f.Activate(one);
    QCOMPARE(QApplication::focusWidget(), Board(one));
  }

  void ctrlTabThroughEveryWindow() {
    Frame f;
    QList<TMDIChild*> ws;
    for (int i = 0; i < 4; ++i) {
      const Kind k = KindRow(i % 2 ? "magic 2" : "four colours");
      ws << f.Open<TMDIChild>(QString::number(i) + k.file, k.lines);
      QVERIFY(ws.last());
    }
    f.Activate(ws[1]);
    auto active = [&] { return ws.indexOf(f.form->ActiveChild()); };
    // Each press (Ctrl let go in between) goes one further, round the end.
    const QList<int> forward{2, 3, 0, 1, 2};
    for (int expected : forward) {
      QTest::keyClick(Board(f.form->ActiveChild()), Qt::Key_Tab, Qt::ControlModifier);
      Flush();
      QCOMPARE(active(), expected);
    }
    for (int expected : {1, 0, 3}) {
      QTest::keyClick(Board(f.form->ActiveChild()), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
      Flush();
      QCOMPARE(active(), expected);
    }
    for (int expected : {0, 1}) {
      QTest::keyClick(Board(f.form->ActiveChild()), Qt::Key_F6, Qt::ControlModifier);
      Flush();
      QCOMPARE(active(), expected);
    }
    // The order is the window list's, minimized windows included.
    ws[2]->SubWindow()->showMinimized();
    f.Activate(ws[1]);
    QTest::keyClick(Board(ws[1]), Qt::Key_Tab, Qt::ControlModifier);
    Flush();
    QCOMPARE(active(), 2);
  }

  void cascadeAfterTile() {
    Frame f;
    QList<TMDIChild*> ws;
    QList<QSize> design;
    for (const char* kind : {"magic 1", "four colours", "picture logic", "magic 2", "picture logic"}) {
      const Kind k = KindRow(kind);
      ws << f.Open<TMDIChild>(QString::number(ws.size()) + k.file, k.lines);
      QVERIFY(ws.last());
      design << ws.last()->size();
    }
    f.form->WindowTileItem->trigger();
    Flush();
    QVERIFY(ws[0]->size() != design[0]);
    f.form->WindowCascadeItem->trigger();
    Flush();
    for (int i = 0; i < ws.size(); ++i) QCOMPARE(ws[i]->size(), design[i]);
  }

  void minimizedShowTheFileName() {
    Frame f;
    const Kind k = KindRow("magic 2");
    QDir(f.dir.path()).mkpath("a_long_folder_name_that_fills_the_caption/of_its_own");
    const QString sub = "a_long_folder_name_that_fills_the_caption/of_its_own/";
    TMDIChild* one = f.Open<TMDIChild>(sub + "egy.bv2", k.lines);
    TMDIChild* two = f.Open<TMDIChild>(sub + "ketto.bv2", k.lines);
    QVERIFY(one && two);
    const QString full = f.dir.filePath(sub + "egy.bv2");
    f.form->WindowMinimizeItem->trigger();
    Flush();
    QCOMPARE(one->SubWindow()->windowTitle(), QStringLiteral("egy.bv2"));
    QCOMPARE(two->SubWindow()->windowTitle(), QStringLiteral("ketto.bv2"));
    QCOMPARE(one->Caption(), full);
    // The window list keeps the full captions.
    f.form->RebuildWindowList();
    QVERIFY(f.form->WindowListActions().first()->text().endsWith(full));
    one->SubWindow()->showNormal();
    Flush();
    QCOMPARE(one->SubWindow()->windowTitle(), full);
    // A caption changed while minimized still shows as the file name.
    two->SetCaption(f.dir.filePath("masik.bv2"));
    Flush();
    QCOMPARE(two->SubWindow()->windowTitle(), QStringLiteral("masik.bv2"));
  }

  void radioMarks() {
    Frame f;
    for (QAction* a : f.form->StepIntervalItems) {
      QVERIFY(a->actionGroup());
      QVERIFY(a->actionGroup()->isExclusive());
      QCOMPARE(a->actionGroup(), f.form->StepIntervalItems[0]->actionGroup());
    }
    QVERIFY(f.form->Norml1->actionGroup() && f.form->Norml1->actionGroup()->isExclusive());
    QCOMPARE(f.form->Sgs1->actionGroup(), f.form->Norml1->actionGroup());
    // The marks still follow the frame's states.
    f.form->N500000lpsenknt1->trigger();
    for (QAction* a : f.form->StepIntervalItems) QCOMPARE(a->isChecked(), a == f.form->N500000lpsenknt1);
    QVERIFY(f.form->Norml1->isChecked() && !f.form->Sgs1->isChecked());
  }

  void hintClearedWhenTheMenuCloses() {
    Frame f;
    f.form->File1Menu->popup(f.form->mapToGlobal(QPoint(10, 10)));
    Flush();
    f.form->ShowStatusHint(f.form->FileOpenItem->statusTip());
    QCOMPARE(f.form->PanelText(3), QStringLiteral(" Létező rejtvényfile megnyitása"));
    f.form->File1Menu->hide();
    Flush();
    QCOMPARE(f.form->PanelText(3), QStringLiteral(" "));
  }

  void rulesFitTheirWidth() {
    TfrmSzabaly rules;
    rules.show();
    Flush();
    QVERIFY(rules.width() >= 547);
    QCOMPARE(rules.Memo1->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(rules.Lines(), TfrmSzabaly::RulesLines());
  }

  void colonClearOfThePanelBorder() {
    Frame f;
    QLabel* panel0 = f.form->StatusPanels[0];
    const QImage shot = panel0->grab().toImage();
    // Nothing dark in the last columns before panel 1's border.
    for (int x = shot.width() - 3; x < shot.width(); ++x)
      for (int y = 0; y < shot.height(); ++y) QVERIFY(qGray(shot.pixel(x, y)) > 128);
    // The text is all there.
    QVERIFY(panel0->fontMetrics().horizontalAdvance(panel0->text()) <= panel0->contentsRect().width());
    QCOMPARE(panel0->text(), QStringLiteral("File-ok:"));
  }
};

QTEST_MAIN(TestShellHistory)
#include "test_shell_history.moc"
