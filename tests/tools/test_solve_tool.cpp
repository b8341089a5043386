// The solve tool's two paths: headless, and through a real window and the frame's Auto
// command. Both must count the same steps and end on the same board.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "SolveToolRun.h"

namespace {

using Run = SolveToolRun;

Run Solve(const QStringList& args) { return RunSolveTool(args, 300000); }

QString Write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// 100 rows of forty 1s that stand packed to the right: the search places all 4000 runs,
// 4001 levels deep with the message pump running inside the deepest.
QByteArray DeepPicture() {
  QByteArray s = "deep\r\n100\r\n";
  for (int r = 0; r < 100; ++r) {
    for (int i = 0; i < 40; ++i) s += "1 ";
    s += "\r\n";
  }
  s += "100\r\n";
  for (int c = 1; c <= 100; ++c) s += (c >= 22 && c % 2 == 0) ? "100 \r\n" : "0\r\n";
  return s;
}

QByteArray EmptyMagic2(int n) {
  QByteArray s = QByteArray::number(n) + "\r\n";
  for (int r = 0; r < n; ++r) s += QByteArray(n, '.') + "\r\n";
  return s;
}

}  // namespace

class TestSolveTool : public QObject {
  Q_OBJECT
private slots:
  void windowMatchesHeadless_data();
  void windowMatchesHeadless();
  void stopInTheWindow();
  void rejectedFileInTheWindow();
  void missingFile_data();
  void missingFile();
  void engineOnlyForItsChecks_data();
  void engineOnlyForItsChecks();
};

void TestSolveTool::windowMatchesHeadless_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("interval");
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("redraws");  // before and after the search, and every interval
  QByteArray empty9;
  for (int r = 0; r < 9; ++r) empty9 += ".........\r\n";
  QTest::newRow("9x9 by 100") << "a.bv1" << empty9 << 100 << "391" << "5";
  QTest::newRow("9x9 by 5") << "a.bv1" << empty9 << 5 << "391" << QString::number(2 + 392 / 5);
  QTest::newRow("6x6 by 500000") << "b.bv2" << EmptyMagic2(6) << 500000 << "1657" << "2";
  QTest::newRow("map by 10") << "c.cns"
                             << QByteArray("3\r\n3\r\n1 1 2\r\n3 . 2\r\n3 3 2\r\n") << 10
                             << "" << "";
  QTest::newRow("picture by 5") << "d.grl"
                                << QByteArray("plus\r\n3\r\n1 \r\n3 \r\n1 \r\n3\r\n1 \r\n3 \r\n1 \r\n")
                                << 5 << "" << "";
  QTest::newRow("picture 4001 levels by 5") << "e.grl" << DeepPicture() << 5 << "2100" << "";
}

void TestSolveTool::windowMatchesHeadless() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(int, interval);
  QFETCH(QString, steps);
  QFETCH(QString, redraws);
  QTemporaryDir dir;
  const QString file = Write(dir, name, bytes);
  const QString every = QString::number(interval);
  Run headless = Solve({file, "--interval", every});
  Run window = Solve({file, "--window", "--interval", every});
  QCOMPARE(headless.exitCode, 0);
  QCOMPARE(window.exitCode, 0);
  QCOMPARE(headless.Value("solved"), QString("yes"));
  QCOMPARE(window.Value("solved"), QString("yes"));
  QCOMPARE(window.Value("steps"), headless.Value("steps"));
  QVERIFY(!window.Board().isEmpty());
  QCOMPARE(window.Board(), headless.Board());
  // The tool prints only its own lines: nothing of the toolkit's on stderr.
  QCOMPARE(window.err, QString());
  if (!steps.isEmpty()) QCOMPARE(window.Value("steps"), steps);
  if (!redraws.isEmpty()) QCOMPARE(window.Value("redraws"), redraws);
  QVERIFY(!window.Value("seconds").isEmpty());
}

// STOP posted into a long search: the board stays as the search had it, unsolved.
void TestSolveTool::stopInTheWindow() {
  QTemporaryDir dir;
  const QString file = Write(dir, "e.bv2", EmptyMagic2(9));
  Run r = Solve({file, "--window", "--interval", "500000", "--stop-after-ms", "100"});
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.Value("solved"), QString("no"));
  bool ok = false;
  r.Value("stop-latency-ms").toDouble(&ok);
  QVERIFY2(ok, qPrintable(r.out.join('\n')));
  QCOMPARE(r.Board().size(), 9);
  QVERIFY(r.Board().join("").contains('.'));
}

void TestSolveTool::rejectedFileInTheWindow() {
  QTemporaryDir dir;
  const QString file = Write(dir, "bad.bv1", "123\r\n");
  Run r = Solve({file, "--window"});
  QCOMPARE(r.exitCode, 2);
  QVERIFY(r.err.contains(QString::fromUtf8("Hibás file!\nHiba: Hibás adatméret!")));
  QVERIFY(r.out.isEmpty());
}

void TestSolveTool::missingFile_data() {
  QTest::addColumn<QStringList>("extra");
  QTest::newRow("headless") << QStringList();
  QTest::newRow("window") << QStringList{"--window"};
}

// A name that names no file is a mistake on the command line, not a new puzzle.
void TestSolveTool::missingFile() {
  QFETCH(QStringList, extra);
  QTemporaryDir dir;
  for (const QString& name : {"none.bv1", "none.cns", "none.grl"}) {
    Run r = Solve(QStringList{dir.filePath(name)} + extra);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains(QString::fromUtf8("A file nem nyitható meg: ")));
    QVERIFY(r.out.isEmpty());
  }
}

void TestSolveTool::engineOnlyForItsChecks_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("engine");  // whether the run needs the Gecode module
  const QString examples = QStringLiteral(TALVO_EXAMPLES "/");
  QTest::newRow("picture check") << QStringList{examples + "fa15.grl", "--check"} << false;
  QTest::newRow("map check") << QStringList{examples + "gyuruk_32x32.cns", "--check"} << false;
  QTest::newRow("pictures and a map checked together")
      << QStringList{"--check", examples + "fa15.grl", examples + "kor25.grl",
                     examples + "gyuruk_32x32.cns", "--jobs", "2"}
      << false;
  QTest::newRow("picture's steps") << QStringList{examples + "kor25.grl", "--explain"} << false;
  QTest::newRow("magic square's Auto") << QStringList{examples + "konnyu.bv1"} << false;
  QTest::newRow("magic square check") << QStringList{examples + "konnyu.bv1", "--check"} << true;
  QTest::newRow("magic square's steps, on its check")
      << QStringList{examples + "konnyu.bv1", "--explain"} << true;
}

// The headless tool loads its Gecode module (talvo-engine.so) only for a check that needs
// it: a copy of the tool with a broken module beside it, where it looks first, answers
// every other run as the tool does, and fails, naming the module, where the engine is
// needed.
void TestSolveTool::engineOnlyForItsChecks() {
  QFETCH(QStringList, args);
  QFETCH(bool, engine);
  QTemporaryDir dir;
  const QString tool = dir.filePath("talvo-solve");
  QVERIFY(QFile::copy(QStringLiteral(TALVO_SOLVE_TOOL), tool));
  const QString module = Write(dir, "talvo-engine.so", "not a module\n");
  const auto withoutTimes = [](QStringList lines) {
    static const QRegularExpression seconds("(^| )seconds: [0-9.]+$");
    for (QString& line : lines) line.remove(seconds);
    return lines;
  };
  const Run real = Solve(args);
  const Run copy = RunSolveToolAt(tool, args, 300000);
  QCOMPARE(real.exitCode, 0);
  if (engine) {
    QCOMPARE(copy.exitCode, 2);
    QVERIFY2(copy.err.contains(module), qPrintable(copy.err));
  } else {
    QCOMPARE(copy.exitCode, 0);
    QCOMPARE(copy.err, real.err);
    QCOMPARE(withoutTimes(copy.out), withoutTimes(real.out));
  }
}


QTEST_GUILESS_MAIN(TestSolveTool)
#include "test_solve_tool.moc"
