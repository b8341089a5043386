// Opening and closing a 100 x 100 picture-logic window in the frame, over and over: after
// the first few rounds neither the widgets nor the heap may keep growing. A description of
// megabytes costs no more than the little the window keeps of it.

#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "Ch_GrLog.h"
#include "Main.h"
#include "ScriptedDialogs.h"
#include "TalvoStart.h"

namespace {

// A 100 x 100 checker of 2 x 2 blocks: every row and column alternates runs of 2.
QByteArray Checker100() {
  QByteArray clues;
  for (int i = 0; i < 100; ++i) {
    for (int k = (i / 2) % 2; k < 50; k += 2) clues += "2 ";
    clues += "\r\n";
  }
  return "Sakkt\xe1" "bla\r\n100\r\n" + clues + "100\r\n" + clues;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// The process's largest resident size so far.
long PeakKb() {
  rusage use {};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

}  // namespace

class TestGrLogMemory : public QObject {
  Q_OBJECT
private slots:
  // As the program starts: every puzzle window inherits the program's icon.
  void initTestCase() { PrepareApplication(*qApp); }

  void openCloseCycles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sakk100.grl"));
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(Checker100());
    }
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.resize(900, 700);
    form.show();
    const auto cycle = [&] {
      QVERIFY(form.OpenPuzzleFile(path));
      QCOMPARE(form.MDIChildCount(), 1);
      QCoreApplication::processEvents();
      form.FileCloseItemClick();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      QCOMPARE(form.MDIChildCount(), 0);
    };
    constexpr int kWarmUp = 50, kMeasured = 150;
    for (int i = 0; i < kWarmUp; ++i) {
      cycle();
      if (QTest::currentTestFailed()) return;
    }
    const qsizetype widgets = QApplication::allWidgets().size();
    const size_t heap = HeapInUse();
    for (int i = 0; i < kMeasured; ++i) {
      cycle();
      if (QTest::currentTestFailed()) return;
      QCOMPARE(QApplication::allWidgets().size(), widgets);
    }
    // A window that left its icons, grids or board behind would add several kB a round;
    // Qt's own caches still settle by some 16 kB in all over these rounds, then stay.
    const long long growth = (long long)HeapInUse() - (long long)heap;
    QVERIFY2(growth < 64 * 1024, qPrintable(QString::number(growth) + " bytes more after " +
                                           QString::number(kMeasured) + " cycles"));
    QVERIFY(dialogs.ModalTexts().isEmpty());
  }

  // A description line of 16 MB: the window keeps, shows and saves only its first 255
  // characters, so the open costs about what a normal file's does (it cost some 600 MB).
  void longDescriptionKeepsOnlyWhatIsShown() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hosszu.grl"));
    QByteArray description(16 * 1024 * 1024 - 64, 'a');
    description[0] = '\xe1';  // code page 1250's á
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(description + "\r\n1\r\n1 \r\n1\r\n1 \r\n");
    }
    description.clear();
    description.squeeze();
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.resize(900, 700);
    form.show();
    QCoreApplication::processEvents();
    const long peakBefore = PeakKb();
    QVERIFY(form.OpenPuzzleFile(path));
    QCoreApplication::processEvents();
    auto* w = qobject_cast<TGrafilogCHild*>(form.ActiveChild());
    QVERIFY(w);
    const long grown = PeakKb() - peakBefore;
    QVERIFY2(grown < 160 * 1024, qPrintable(QString::number(grown) + " kB more at the peak"));
    QCOMPARE(w->Description(), QStringLiteral("á") + QString(254, 'a'));

    const QString saved = dir.filePath(QStringLiteral("mentett.grl"));
    w->EditMode = true;
    w->SetCaption(saved);
    w->SavePuzzle();
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readLine(), "\xe1" + QByteArray(254, 'a') + "\r\n");
  }
};

QTEST_MAIN(TestGrLogMemory)
#include "test_grlog_memory.moc"
