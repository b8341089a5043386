// talvo-solve on four-colour maps: the same search and step counts as the window.

#include <QTemporaryDir>
#include <QtTest>

#include "SolveToolRun.h"

class TestFourColourSolve : public QObject {
  Q_OBJECT
private:
  using Run = SolveToolRun;
  static Run Solve(const QStringList& args) { return RunSolveTool(args, 60000); }

private slots:
  void solvesSample() {
    const Run run = Solve({QString(TALVO_EXAMPLES) + "/kicsi.cns"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.mid(0, 8), (QStringList{"steps: 19", "solved: yes", "board:", "224433",
                                             "214113", "333123", "114441", "134221"}));
    QVERIFY(run.out.value(8).startsWith("seconds: "));
  }

  void noSolutionAndStop() {
    Run run = Solve({QString(TALVO_EXAMPLES) + "/nincs_megoldas.cns"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.mid(0, 8), (QStringList{"steps: 4", "solved: no", "board:", ".....",
                                             ".112.", ".4.2.", ".433.", "....."}));
    // A stop at the third placement keeps what was placed.
    run = Solve({QString(TALVO_EXAMPLES) + "/kicsi.cns", "--max-steps", "3"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.mid(0, 5), (QStringList{"steps: 3", "solved: no", "board:", "223311", "213..1"}));
    run = Solve({QString(TALVO_EXAMPLES) + "/teglafal_32x32.cns"});
    QCOMPARE(run.out.value(0), QString("steps: 136"));
    QCOMPARE(run.out.value(1), QString("solved: yes"));
    QCOMPARE(run.out.mid(3, 32).join("").size(), 1024);
  }

  void rejectedFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("rossz.cns");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("2\n2\n1 1 \n1 1 \n");  // LF only: the row count reads as 0
    f.close();
    const Run run = Solve({path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QString::fromUtf8("Hiba: Hibás adatméret!")));
  }
};

QTEST_APPLESS_MAIN(TestFourColourSolve)
#include "test_fourcolour_solve.moc"
