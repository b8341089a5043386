// An interim file's tables are taken only when they agree with each other: the run table is
// the one its row clues give (as the puzzle reader builds it), no clue slot is filled past
// the sizes, no mark lies outside the board and the search's starting board is the runs
// packed to the left. Anything else is "Hiba: Hibás adatméret!", and the window stays as it was.

#include <QtTest>

#include "Ch_GrLog.h"
#include "GrlText.h"
#include "GrlWindowFixture.h"
#include "Interim.h"
#include "TextReader.h"

using talvo::picture::GrLogTables;

namespace {

const std::string kPlus = Grl({"Plusz", "5", "1 ", "1 ", "5 ", "1 ", "1 ", "5", "1 ", "1 ", "5 ",
                               "1 ", "1 "});
const std::string kDiagonal = Grl({"Ferde", "2", "1 ", "1 ", "2", "1 ", "1 "});

std::unique_ptr<GrLogTables> PlusTables() {
  auto p = std::make_unique<talvo::picture::GrLogPuzzle>();
  talvo::TextReader in(kPlus);
  p->Read(in);
  return std::make_unique<GrLogTables>(p->Tables());
}

using Patch = void (*)(GrLogTables&);

}  // namespace

Q_DECLARE_METATYPE(Patch)

class TestInterimTables : public QObject, protected GrlWindowFixture {
  Q_OBJECT

private slots:
  void init() { Init(); }
  void cleanup() { Cleanup(); }

  void refused_data() {
    QTest::addColumn<Patch>("patch");
    // The plus sign: rows "1", "1", "5", "1", "1"; runs 1..5, one a row.
    QTest::newRow("row 1's slots forty 255s") << Patch([](GrLogTables& t) {
      for (auto& slot : t.RowClues[0]) slot = 255;
    });
    QTest::newRow("a row clue other than its run") << Patch([](GrLogTables& t) { t.RowClues[2][0] = 4; });
    QTest::newRow("a run longer than its clue") << Patch([](GrLogTables& t) { t.Runs[2].Length = 4; });
    QTest::newRow("a number after the row's runs") << Patch([](GrLogTables& t) { t.RowClues[1][1] = 1; });
    QTest::newRow("a row clue past the rows") << Patch([](GrLogTables& t) { t.RowClues[5][0] = 1; });
    QTest::newRow("a column clue past the columns") << Patch([](GrLogTables& t) { t.ColClues[5][0] = 1; });
    QTest::newRow("a column slot past MaxColClues") << Patch([](GrLogTables& t) { t.ColClues[0][1] = 1; });
    QTest::newRow("the runs out of row order") << Patch([](GrLogTables& t) {
      std::swap(t.Runs[0].Line, t.Runs[1].Line);
    });
    QTest::newRow("a run fewer") << Patch([](GrLogTables& t) { t.RunCount = 4; });
    QTest::newRow("a mark below the board") << Patch([](GrLogTables& t) {
      t.WorkBoard[5][0] = talvo::picture::CellBlack;
    });
    QTest::newRow("a mark right of the board") << Patch([](GrLogTables& t) {
      t.WorkBoard[0][5] = talvo::picture::CellNotHere;
    });
    QTest::newRow("a start cell the runs do not cover") << Patch([](GrLogTables& t) {
      t.StartBoard[0][3] = 1;
    });
    QTest::newRow("a start cell missing") << Patch([](GrLogTables& t) { t.StartBoard[2][4] = 0; });
  }
  void refused() {
    QFETCH(Patch, patch);
    auto tables = PlusTables();
    patch(*tables);
    auto read = std::make_unique<GrLogTables>();
    QCOMPARE(talvo::picture::ReadInterim(talvo::picture::WriteInterim(*tables), *read),
             talvo::ReadOutcome::DataSize);

    TGrafilogCHild* w = Open(kDiagonal, "d.grl");
    const std::string before = talvo::picture::WriteInterim(w->Model().Tables());
    const QString caption = w->Caption(), rows = GridText(w->PelColorStringGrid1);
    const QString path = dir_->filePath("bad.grt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(talvo::picture::WriteInterim(*tables)));
    f.close();
    dialogs_->openAnswers << QStringList{path};
    w->SpeedButton1Click();
    QCOMPARE(messages_, QStringList{QStringLiteral("Hibás file!\rHiba: Hibás adatméret!")});
    QCOMPARE(talvo::picture::WriteInterim(w->Model().Tables()), before);
    QCOMPARE(w->Caption(), caption);
    QCOMPARE(GridText(w->PelColorStringGrid1), rows);
  }

  // What the program itself writes is taken: fresh, after marks, and after Auto moved the runs.
  void taken() {
    TGrafilogCHild* w = Open(kPlus, "p.grl");
    auto read = std::make_unique<GrLogTables>();
    QCOMPARE(talvo::picture::ReadInterim(talvo::picture::WriteInterim(w->Model().Tables()), *read),
             talvo::ReadOutcome::Loaded);
    w->AutoRunning = true;
    w->StepInterval = 5;
    w->AutoSolve();
    w->AutoRunning = false;
    QVERIFY(w->Solved);
    QCOMPARE(talvo::picture::ReadInterim(talvo::picture::WriteInterim(w->Model().Tables()), *read),
             talvo::ReadOutcome::Loaded);
  }
};

QTEST_MAIN(TestInterimTables)
#include "test_interim_tables.moc"
