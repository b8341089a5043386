// talvo-solve on magic-square files: the output lines, the exit codes, STOP at a step.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "SolveToolRun.h"

namespace {
const QString kFixtures = QStringLiteral(MAGIC_FIXTURES);
const QString kExamples = QStringLiteral(TALVO_EXAMPLES);

using Run = SolveToolRun;

Run Solve(const QStringList& args) { return RunSolveTool(args, 120000); }

// "steps: n" and "solved: x" lines, the board, and a "seconds:" line last.
void CheckShape(const Run& r, int n) {
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.out.size(), n + 4);
  QVERIFY(r.out[0].startsWith("steps: "));
  QVERIFY(r.out[1] == "solved: yes" || r.out[1] == "solved: no");
  QCOMPARE(r.out[2], QString("board:"));
  for (int i = 0; i < n; ++i) QCOMPARE(r.out[3 + i].size(), n);
  QVERIFY(r.out[n + 3].startsWith("seconds: "));
}
}  // namespace

class TestMagicSolveTool : public QObject {
  Q_OBJECT
private slots:
  void samples_data();
  void samples();
  void emptyBoards_data();
  void emptyBoards();
  void unsolvableKeepsGivens();
  void maxStepsStops();
  void rejectedFile_data();
  void rejectedFile();
};

void TestMagicSolveTool::samples_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("size");
  QTest::addColumn<QString>("solved");
  const QDir dir(kExamples);
  for (const QString& f : dir.entryList({"*.bv1", "*.bv2"}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(f));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.readLine().trimmed();
    const int size = f.endsWith(".bv1") ? 9 : head.toInt();
    QTest::newRow(qPrintable(f)) << dir.filePath(f) << size
                                 << (f.startsWith("megoldhatatlan") ? "no" : "yes");
  }
}

void TestMagicSolveTool::samples() {
  QFETCH(QString, file);
  QFETCH(int, size);
  QFETCH(QString, solved);
  const Run r = Solve({file});
  CheckShape(r, size);
  QCOMPARE(r.out[1], "solved: " + solved);
  QVERIFY(r.out[0].mid(7).toLongLong() > 0);
  if (solved == "yes")
    for (int i = 0; i < size; ++i) QVERIFY(!r.out[3 + i].contains('.'));
}

void TestMagicSolveTool::emptyBoards_data() {
  QTest::addColumn<int>("size");  // 0: magic 1
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("firstRow");
  QTest::addColumn<QString>("lastRow");
  QTest::newRow("9x9 magic 1") << 0 << "391" << "123456789" << "978531642";
  QTest::newRow("5x5") << 5 << "190" << "12345" << "45123";
  QTest::newRow("6x6") << 6 << "1657" << "123456" << "365214";
  QTest::newRow("7x7") << 7 << "87943" << "" << "";
}

void TestMagicSolveTool::emptyBoards() {
  QFETCH(int, size);
  QFETCH(QString, steps);
  QFETCH(QString, firstRow);
  QFETCH(QString, lastRow);
  QTemporaryDir dir;
  const int n = size ? size : 9;
  QByteArray bytes = size ? QByteArray::number(size) + "\r\n" : QByteArray();
  for (int i = 0; i < n; ++i) bytes += QByteArray(n, '.') + "\r\n";
  const QString path = dir.filePath(size ? "empty.BV2" : "empty.bv1");
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const Run r = Solve({path});
  CheckShape(r, n);
  QCOMPARE(r.out[0], "steps: " + steps);
  QCOMPARE(r.out[1], QString("solved: yes"));
  if (!firstRow.isEmpty()) {
    QCOMPARE(r.out[3], firstRow);
    QCOMPARE(r.out[n + 2], lastRow);
  }
}

void TestMagicSolveTool::unsolvableKeepsGivens() {
  const QString path = kExamples + "/megoldhatatlan.bv2";
  const Run r = Solve({path});
  CheckShape(r, 6);
  QCOMPARE(r.out[1], QString("solved: no"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(r.out.mid(3, 6), lines.mid(1));
}

void TestMagicSolveTool::maxStepsStops() {
  const Run r = Solve({kExamples + "/kozepes.bv1", "--max-steps", "30"});
  CheckShape(r, 9);
  QCOMPARE(r.out[0], QString("steps: 30"));
  QCOMPARE(r.out[1], QString("solved: no"));
}

void TestMagicSolveTool::rejectedFile_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("detail");
  QTest::newRow("size word") << "size_word.bv2" << "Hiba: Hibás szerkezet!";
  QTest::newRow("size 261") << "size261.bv2" << "Hiba: Hibás adatméret!";
  QTest::newRow("lf-only lines") << "lf_only.bv1" << "Hiba: Hibás adatméret!";
  QTest::newRow("empty tenth line") << "empty_tenth_line.bv1" << "Hiba: Hibás adatméret!";
}

void TestMagicSolveTool::rejectedFile() {
  QFETCH(QString, file);
  QFETCH(QString, detail);
  const Run r = Solve({kFixtures + "/" + file});
  QCOMPARE(r.exitCode, 2);
  QVERIFY(r.out.isEmpty());
  QCOMPARE(r.err, "Hibás file!\n" + detail + "\n");
}

QTEST_GUILESS_MAIN(TestMagicSolveTool)
#include "test_magic_solve_tool.moc"
