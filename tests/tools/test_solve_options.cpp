// The solve tool's options do what they say: --window refuses what only the headless run
// has (--max-steps, --check) rather than ignoring it, and --stop-after-ms ends the run with
// the search when the search ends first.

#include <QtTest>

#include "SolveToolRun.h"

class TestSolveOptions : public QObject {
  Q_OBJECT

private slots:
  void windowRefuses_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("--max-steps") << QStringList{"--window", "--max-steps", "5"};
    QTest::newRow("--max-steps first") << QStringList{"--max-steps", "5", "--window"};
    QTest::newRow("--check") << QStringList{"--window", "--check"};
  }
  void windowRefuses() {
    QFETCH(QStringList, options);
    const SolveToolRun r = RunSolveTool(QStringList{TALVO_EXAMPLES "/konnyu.bv1"} + options, 60000);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("--window takes neither --max-steps nor --check\nusage: "),
             qPrintable(r.err));
  }

  // A STOP set for ten minutes on a search of 125 steps: the run ends with the search (the
  // bound below only tells ending from waiting out the ten minutes).
  void stopAfterTheSearchEnded() {
    const SolveToolRun r = RunSolveTool(
        {TALVO_EXAMPLES "/konnyu.bv1", "--window", "--stop-after-ms", "600000"}, 240000);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.Value("steps"), QStringLiteral("125"));
    QCOMPARE(r.Value("stop-latency-ms"), QStringLiteral("none (the search ended before the STOP)"));
  }
};

QTEST_MAIN(TestSolveOptions)
#include "test_solve_options.moc"
