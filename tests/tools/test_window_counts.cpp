// Auto through the window counts exactly what the search alone counts: for every sample
// of every kind and the step intervals from one step to the largest, the window prints the
// headless run's steps, board and solved flag, and the redraws the interval gives for
// those steps.

#include <QDir>
#include <QtTest>

#include "SolveToolRun.h"

namespace {

struct Sample {
  const char* file;
  qint64 steps;
  bool solved;
};

// Every sample in examples/, with Auto's steps.
constexpr Sample kSamples[] = {
    {"konnyu.bv1", 125, true},          {"kozepes.bv1", 20386, true},
    {"nehez.bv1", 3706656, true},       {"megoldhatatlan.bv1", 50507, false},
    {"otos.bv2", 266, true},            {"hatos.bv2", 16437, true},
    {"hetes.bv2", 726619, true},        {"nyolcas_nehez.bv2", 2806404, true},
    {"megoldhatatlan.bv2", 34208, false}, {"kicsi.cns", 19, true},
    {"nincs_megoldas.cns", 4, false},   {"gyuruk_32x32.cns", 28, true},
    {"teglafal_32x32.cns", 136, true},  {"gyemant5.grl", 24, true},
    {"fa15.grl", 391, true},            {"kor25.grl", 98587, true},
    {"lehetetlen5.grl", 76, false},     {"veletlen100.grl", 7345943, true},
};

constexpr int kIntervals[] = {1, 2, 5, 7, 100, 500000};

// The redraws of a search of `steps` steps: before and after it, and every redraw step (the
// counter starts at 1, so the first comes one step early).
qint64 Redraws(qint64 steps, qint64 interval) {
  const qint64 first = std::max<qint64>(1, interval - 1);
  return 2 + (steps >= first ? 1 + (steps - first) / interval : 0);
}

QString Path(const char* file) { return QStringLiteral(TALVO_EXAMPLES "/") + QLatin1String(file); }

}  // namespace

class TestWindowCounts : public QObject {
  Q_OBJECT
private slots:
  // The table below holds every sample there is.
  void everySampleIsInTheTable() {
    QStringList listed;
    for (const Sample& s : kSamples) listed << QLatin1String(s.file);
    QStringList present = QDir(QStringLiteral(TALVO_EXAMPLES))
                              .entryList({"*.bv1", "*.bv2", "*.cns", "*.grl"}, QDir::Files);
    listed.sort();
    present.sort();
    QCOMPARE(listed, present);
  }

  void windowCountsAsHeadless_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("steps");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<int>("interval");
    for (const Sample& s : kSamples)
      for (int interval : kIntervals)
        QTest::addRow("%s every %d", s.file, interval)
            << Path(s.file) << s.steps << s.solved << interval;
  }
  void windowCountsAsHeadless() {
    QFETCH(QString, file);
    QFETCH(qint64, steps);
    QFETCH(bool, solved);
    QFETCH(int, interval);
    const QString every = QString::number(interval);
    const SolveToolRun headless = RunSolveTool({file, "--interval", every}, 300000);
    const SolveToolRun window = RunSolveTool({file, "--window", "--interval", every}, 300000);
    QCOMPARE(headless.exitCode, 0);
    QCOMPARE(window.exitCode, 0);
    QCOMPARE(headless.Value("steps"), QString::number(steps));
    QCOMPARE(headless.Value("solved"), QString(solved ? "yes" : "no"));
    QCOMPARE(window.Value("steps"), headless.Value("steps"));
    QCOMPARE(window.Value("solved"), headless.Value("solved"));
    QVERIFY(!window.Board().isEmpty());
    QCOMPARE(window.Board(), headless.Board());
    QCOMPARE(window.Value("redraws"), QString::number(Redraws(steps, interval)));
  }
};

QTEST_APPLESS_MAIN(TestWindowCounts)
#include "test_window_counts.moc"
