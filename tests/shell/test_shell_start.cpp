// The program's start: the files named on the command line open after the frame is shown,
// in the order given, and the frame and every puzzle window carry the program's icon.

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include "Childwin.h"
#include "ScriptedDialogs.h"
#include "TalvoStart.h"

namespace {

QString Example(const QString& name) { return QStringLiteral(TALVO_EXAMPLES "/") + name; }

QStringList Captions(const TMainForm& form) {
  QStringList out;
  for (TMDIChild* w : form.MDIChildren()) out << w->Caption();
  return out;
}

QImage IconImage(const QIcon& icon, int side) {
  return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestShellStart : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    PrepareApplication(*qApp);
  }

  void arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    const QString cwd = QDir::currentPath();
    QTest::newRow("none") << QStringList{"talvo"} << QStringList{};
    QTest::newRow("absolute kept, in order")
        << QStringList{"talvo", "/tmp/b.bv2", "/tmp/a.bv1"}
        << QStringList{"/tmp/b.bv2", "/tmp/a.bv1"};
    QTest::newRow("relative made absolute")
        << QStringList{"talvo", "sub/kicsi.cns"} << QStringList{cwd + "/sub/kicsi.cns"};
    QTest::newRow("accented name") << QStringList{"talvo", "/tmp/négy szín.cns"}
                                   << QStringList{"/tmp/négy szín.cns"};
  }
  void arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QCOMPARE(PuzzleFileArguments(arguments), files);
  }

  // Each named file opens as the open command opens it, in the order given; a bad file
  // is reported and closes without stopping the ones after it.
  void openNamedFiles_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("messages");
    QTest::newRow("no files: the start as ever") << QStringList{} << QStringList{} << 0;
    QTest::newRow("one file") << QStringList{"otos.bv2"} << QStringList{"otos.bv2"} << 0;
    QTest::newRow("every kind, in the order given")
        << QStringList{"kicsi.cns", "konnyu.bv1", "gyemant5.grl", "otos.bv2"}
        << QStringList{"kicsi.cns", "konnyu.bv1", "gyemant5.grl", "otos.bv2"} << 0;
    QTest::newRow("a bad file between two good ones")
        << QStringList{"konnyu.bv1", "@bad.bv1", "kicsi.cns"}
        << QStringList{"konnyu.bv1", "kicsi.cns"} << 1;
  }
  void openNamedFiles() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, opened);
    QFETCH(int, messages);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile bad(dir.filePath("bad.bv1"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a board\r\n");
    bad.close();
    auto path = [&](const QString& name) {
      return name.startsWith('@') ? dir.filePath(name.mid(1)) : Example(name);
    };
    QStringList files, expected;
    for (const QString& n : names) files << path(n);
    for (const QString& n : opened) expected << path(n);

    talvo::ScriptedDialogService dialogs;
    TalvoWindows windows;
    ShowFrame(windows, files);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(windows.mainForm.isVisible());
    QCOMPARE(Captions(windows.mainForm), expected);
    QCOMPARE(dialogs.ModalTexts().size(), messages);
    if (messages) QVERIFY(dialogs.ModalTexts().first().startsWith("Hibás file!"));
    // The last one opened is the one in front.
    TMDIChild* active = windows.mainForm.ActiveChild();
    QCOMPARE(active ? active->Caption() : QString(), expected.value(expected.size() - 1));
  }

  void icon() {
    const QIcon ours = ProgramIcon();
    QVERIFY(!ours.isNull());
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
      QVERIFY2(ours.availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));
    // A picture of ours, not the toolkit's title-bar logo.
    const QIcon toolkit = qApp->style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    QVERIFY(IconImage(ours, 16) != IconImage(toolkit, 16));

    talvo::ScriptedDialogService dialogs;
    TalvoWindows windows;
    ShowFrame(windows, {Example("konnyu.bv1"), Example("kicsi.cns")});
    QCOMPARE(IconImage(windows.mainForm.windowIcon(), 32), IconImage(ours, 32));
    const QList<QMdiSubWindow*> subs = windows.mainForm.MDIClient->subWindowList();
    QCOMPARE(subs.size(), 2);
    for (QMdiSubWindow* sub : subs) {
      QVERIFY(!sub->windowIcon().isNull());
      QCOMPARE(IconImage(sub->windowIcon(), 16), IconImage(ours, 16));
    }
  }
};

QTEST_MAIN(TestShellStart)
#include "test_shell_start.moc"
