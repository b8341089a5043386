// The frame never acts on a state its menus do not offer, and every file it is given gets an
// answer: the tool buttons follow their menu items, no edit mode under a search or a check,
// a failed save keeps the caption, new puzzles read no file and get names of their own, a
// name's last extension alone decides its kind, and files named or dropped that open nothing
// are named in a message. Through the real frame, offscreen, with every dialog scripted.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "FrameFixture.h"
#include "FrameTestUtil.h"
#include "Main.h"
#include "ScriptedDialogs.h"
#include "TalvoStart.h"
#include "TestPuzzleWindow.h"

using Answer = talvo::DialogService::Answer;
using frametest::Flush;

namespace {

QStringList Captions(const TMainForm& form) {
  QStringList out;
  for (TMDIChild* w : form.MDIChildren()) out << w->Caption();
  return out;
}

}  // namespace

class TestWorkKept : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();

  // Each tool button is enabled exactly when its menu item is (and its menu).
  void toolButtonsFollowTheMenu_data();
  void toolButtonsFollowTheMenu();
  // The edit-mode gesture while a search or a check runs changes nothing.
  void noEditModeUnderASearchOrCheck_data();
  void noEditModeUnderASearchOrCheck();
  // A save that writes nothing leaves the window named as it was.
  void failedSaveKeepsTheCaption();
  // A new puzzle is empty whatever the working folder holds; untitled names are unique.
  void newPuzzleReadsNoFile();
  void untitledNamesAreUnique();
  // dupla.cns.grl is a picture, one window, no message.
  void lastExtensionDecides();
  // Files named on the command line or dropped: an interim file opens, an unknown kind and
  // a failed import are named in their message.
  void everyFileIsAnswered_data();
  void everyFileIsAnswered();

private:
  void GiveFiles(const QString& way, const QStringList& files);
  QTemporaryDir* dir_ = nullptr;
  talvo::ScriptedDialogService* dialogs_ = nullptr;
  TalvoWindows* windows_ = nullptr;
  TMainForm* form_ = nullptr;
};

void TestWorkKept::init() { frametest::ShowFrame(dir_, dialogs_, windows_, form_); }

void TestWorkKept::cleanup() { frametest::TakeDownFrame(dir_, dialogs_, windows_, form_); }

void TestWorkKept::toolButtonsFollowTheMenu_data() {
  QTest::addColumn<QString>("state");
  QTest::newRow("in play") << "play";
  QTest::newRow("edit mode") << "edit";
  QTest::newRow("a check runs") << "check";
  QTest::newRow("Auto runs") << "auto";
  QTest::newRow("Auto runs in another window") << "auto elsewhere";
}

void TestWorkKept::toolButtonsFollowTheMenu() {
  QFETCH(QString, state);
  auto* w = new TTestPuzzleWindow;
  form_->AddPuzzleWindow(w);
  w->SetCaption(dir_->filePath(QStringLiteral("x.tst")));
  auto* other = new TTestPuzzleWindow;
  form_->AddPuzzleWindow(other);
  other->SetCaption(dir_->filePath(QStringLiteral("y.tst")));
  form_->MDIClient->setActiveSubWindow(w->SubWindow());
  Flush();
  const QList<QPair<QToolButton*, QAction*>> pairs{
      {form_->SpeedButton6, form_->FileCloseItem}, {form_->SaveBtn, form_->FileSaveItem},
      {form_->SpeedButton3, form_->Ismt1},         {form_->SpeedButton1, form_->Automata1},
      {form_->SpeedButton2, form_->STOP1}};
  bool compared = false;
  auto compare = [&] {
    form_->UpdateMenuItems();
    for (const auto& [button, item] : pairs) {
      const bool offered = item->isEnabled() && (!form_->Fejts1Menu->actions().contains(item) ||
                                                 form_->Fejts1->isEnabled());
      QVERIFY2(button->isEnabled() == offered, qPrintable(button->objectName()));
    }
    compared = true;
  };
  if (state == QStringLiteral("play")) {
    compare();
    QVERIFY(form_->SpeedButton1->isEnabled());
  } else if (state == QStringLiteral("edit")) {
    w->StaticText1MouseDown(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w->EditMode);
    compare();
    QVERIFY(!form_->SpeedButton1->isEnabled());
    QVERIFY(!form_->SpeedButton3->isEnabled());
    // Pressed anyway, the buttons do nothing to the puzzle being entered.
    form_->SpeedButton1->click();
    form_->SpeedButton3->click();
    QCOMPARE(w->restarts, 0);
  } else if (state == QStringLiteral("check")) {
    w->CheckRunning = true;
    compare();
    QVERIFY(!form_->SpeedButton3->isEnabled());
    QVERIFY(form_->SpeedButton2->isEnabled());
    w->CheckRunning = false;
  } else {
    w->totalSteps = 6;
    w->onStep = [&](int step) {
      if (step != 3) return;
      if (state == QStringLiteral("auto elsewhere")) {
        form_->MDIClient->setActiveSubWindow(other->SubWindow());
        Flush();
      }
      compare();
      QCOMPARE(form_->SpeedButton3->isEnabled(), state != QStringLiteral("auto"));
    };
    form_->Automata1Click();
  }
  QVERIFY(compared);
}

void TestWorkKept::noEditModeUnderASearchOrCheck_data() {
  QTest::addColumn<bool>("check");
  QTest::newRow("search") << false;
  QTest::newRow("check") << true;
}

void TestWorkKept::noEditModeUnderASearchOrCheck() {
  QFETCH(bool, check);
  auto* w = new TTestPuzzleWindow;
  form_->AddPuzzleWindow(w);
  w->SetCaption(dir_->filePath(QStringLiteral("x.tst")));
  Flush();
  bool tried = false;
  auto gesture = [&] {
    w->StaticText1MouseDown(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w->EditMode);
    QCOMPARE(w->enterEditModes, 0);
    tried = true;
  };
  if (check) {
    w->CheckRunning = true;
    gesture();
    w->CheckRunning = false;
  } else {
    w->totalSteps = 4;
    w->onStep = [&](int step) {
      if (step == 2) gesture();
    };
    form_->Automata1Click();
  }
  QVERIFY(tried);
  // Afterwards the gesture works as always.
  w->StaticText1MouseDown(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(w->EditMode);
}

void TestWorkKept::failedSaveKeepsTheCaption() {
  form_->Bvsngyzet11Click();
  Flush();
  auto* w = qobject_cast<TBuvosNegyzet01CHild*>(form_->ActiveChild());
  QVERIFY(w);
  const QString caption = w->Caption();
  w->Core().SetCell(1, 1, 5, true);
  // A folder that is not there: the write fails.
  const QString target = dir_->filePath(QStringLiteral("nincs/uj.bv1"));
  dialogs_->saveAnswers << target;
  form_->FileSaveItemClick();
  QStringList kinds;
  for (const talvo::ShownDialog& d : dialogs_->shown) kinds << d.kind;
  QCOMPARE(kinds, (QStringList{"save", "error"}));
  QCOMPARE(w->Caption(), caption);
  QVERIFY(w->HasUnsavedChanges());
  // Saved somewhere that takes it, the window is named after that file.
  const QString good = dir_->filePath(QStringLiteral("uj.bv1"));
  dialogs_->saveAnswers << good;
  form_->FileSaveItemClick();
  QCOMPARE(w->Caption(), good);
  QVERIFY(QFile::exists(good));
}

void TestWorkKept::newPuzzleReadsNoFile() {
  // The working folder holds files of the names new puzzles get.
  QFile file(dir_->filePath(QStringLiteral("NONAME1.bv1")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QByteArray rows;
  for (int i = 0; i < 9; ++i) rows += "123456789\r\n";
  file.write(rows);
  file.close();
  const QString was = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir_->path()));
  form_->Bvsngyzet11Click();
  Flush();
  QDir::setCurrent(was);
  auto* w = qobject_cast<TBuvosNegyzet01CHild*>(form_->ActiveChild());
  QVERIFY(w);
  QCOMPARE(w->Caption(), QStringLiteral("NONAME1.bv1"));
  QVERIFY(w->EditMode);
  for (const std::string& line : w->BoardLines()) QCOMPARE(QString::fromStdString(line), QStringLiteral("........."));
  QVERIFY(dialogs_->ModalTexts().isEmpty());
}

void TestWorkKept::untitledNamesAreUnique() {
  for (int i = 0; i < 3; ++i) {
    dialogs_->inputAnswers << QStringLiteral("5");
    form_->Bvsngyzet21Click();
    Flush();
  }
  QCOMPARE(Captions(*form_), (QStringList{"NONAME1.bv2", "NONAME2.bv2", "NONAME3.bv2"}));
  // The first one closed, the count would give NONAME3 again: the next free number it is.
  form_->MDIChildren().first()->CloseWindow();
  Flush();
  dialogs_->inputAnswers << QStringLiteral("6");
  form_->Bvsngyzet21Click();
  Flush();
  QCOMPARE(Captions(*form_), (QStringList{"NONAME2.bv2", "NONAME3.bv2", "NONAME4.bv2"}));
  QCOMPARE(Captions(*form_).removeDuplicates(), 0);
}

void TestWorkKept::lastExtensionDecides() {
  const QString name = dir_->filePath(QStringLiteral("dupla.cns.grl"));
  QVERIFY(QFile::copy(QStringLiteral(TALVO_EXAMPLES "/fa15.grl"), name));
  dialogs_->openAnswers << QStringList{name};
  form_->FileOpenItemClick();
  Flush();
  QCOMPARE(Captions(*form_), QStringList{name});
  QVERIFY(qobject_cast<TGrafilogCHild*>(form_->ActiveChild()));
  QVERIFY(dialogs_->ModalTexts().isEmpty());
}

void TestWorkKept::GiveFiles(const QString& way, const QStringList& files) {
  if (way == QStringLiteral("command line")) {
    ShowFrame(*windows_, files);
  } else {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    mime.setUrls(urls);
    const QPoint at = form_->MDIClient->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_, &drop);
  }
  Flush();
}

void TestWorkKept::everyFileIsAnswered_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("command line") << "command line";
  QTest::newRow("drop") << "drop";
}

void TestWorkKept::everyFileIsAnswered() {
  QFETCH(QString, way);
  // An interim file, written by the picture window's own interim save.
  QVERIFY(form_->OpenPuzzleFile(QStringLiteral(TALVO_EXAMPLES "/fa15.grl")));
  Flush();
  auto* g = qobject_cast<TGrafilogCHild*>(form_->ActiveChild());
  QVERIFY(g);
  g->PelColorStringGrid3->SetCurrent(7, 0);
  g->Megjell1Click();
  const QString interim = dir_->filePath(QStringLiteral("allas.grt"));
  dialogs_->saveAnswers << interim;
  g->SpeedButton2Click();
  const std::vector<std::string> board = g->BoardLines();
  g->CloseWindow();
  Flush();
  QCOMPARE(form_->MDIChildCount(), 0);
  dialogs_->Clear();

  const QString unknown = dir_->filePath(QStringLiteral("jegyzet.doc"));
  const QString badImport = dir_->filePath(QStringLiteral("rossz.non"));
  for (const QString& f : {unknown, badImport}) {
    QFile out(f);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("width 5\nheight x\n");
  }
  GiveFiles(way, {interim, unknown, badImport});
  QCOMPARE(form_->MDIChildCount(), 1);
  auto* again = qobject_cast<TGrafilogCHild*>(form_->ActiveChild());
  QVERIFY(again);
  QCOMPARE(again->BoardLines(), board);
  // Each file that opened nothing is named in what was said about it.
  QStringList said;
  for (const talvo::ShownDialog& d : dialogs_->shown)
    if (d.kind == QStringLiteral("error") || d.kind == QStringLiteral("modal")) said << d.text;
  QCOMPARE(said.size(), 2);
  QVERIFY2(said[0].contains(unknown), qPrintable(said[0]));
  QVERIFY2(said[1].contains(badImport), qPrintable(said[1]));
}

QTEST_MAIN(TestWorkKept)
#include "test_work_kept.moc"
