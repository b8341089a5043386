// The line solver against the placements themselves: a table of lines written out by hand,
// then every clue and every known state of short lines against a brute-force enumeration
// of all colourings, and long lines (past one machine word of automaton states) against
// enumerated placements.

#include <QtTest>
#include <random>
#include <string>
#include <vector>

#include "LineSolver.h"

using talvo::picture::AllCells;
using talvo::picture::CellBit;
using talvo::picture::LineCells;
using talvo::picture::LineClue;
using talvo::picture::LineMask;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// '#' black, 'x' white, '.' open.
LineCells FromText(const std::string& text) {
  LineCells cells;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    if (text[i] == '#') cells.black |= CellBit(i);
    if (text[i] == 'x') cells.white |= CellBit(i);
  }
  return cells;
}

std::string ToText(const LineCells& cells, int length) {
  std::string text;
  for (int i = 0; i < length; ++i)
    text += ((cells.black >> i) & 1) ? '#' : ((cells.white >> i) & 1) ? 'x' : '.';
  return text;
}

// The groups of a colouring given as a mask.
std::vector<int> RunsOf(LineMask black, int length) {
  std::vector<int> runs;
  int run = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && ((black >> i) & 1)) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

// What every agreeing placement shares, by trying all 2^length colourings.
bool BruteForce(const std::vector<int>& runs, int length, const LineCells& known,
                LineCells& out) {
  LineMask anyBlack = 0, anyWhite = 0;
  bool found = false;
  const LineMask all = AllCells(length);
  for (uint32_t colouring = 0; colouring < (1u << length); ++colouring) {
    const LineMask black = colouring;
    if ((black & known.white) || (known.black & ~black)) continue;
    if (RunsOf(black, length) != runs) continue;
    found = true;
    anyBlack |= black;
    anyWhite |= all & ~black;
  }
  out.black = all & ~anyWhite;
  out.white = all & ~anyBlack;
  return found;
}

// Every placement of `runs` on `length` cells, as black masks.
void Placements(const std::vector<int>& runs, std::size_t j, int from, int length,
                LineMask black, std::vector<LineMask>& out) {
  if (j == runs.size()) {
    out.push_back(black);
    return;
  }
  int rest = -1;
  for (std::size_t k = j; k < runs.size(); ++k) rest += runs[k] + 1;
  for (int s = from; s + rest <= length; ++s) {
    LineMask group = 0;
    for (int i = s; i < s + runs[j]; ++i) group |= CellBit(i);
    Placements(runs, j + 1, s + runs[j] + 1, length, black | group, out);
  }
}

}  // namespace

class TestLineSolver : public QObject {
  Q_OBJECT

private slots:
  void table_data() {
    QTest::addColumn<std::vector<int>>("runs");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("expected");  // empty: no placement agrees
    QTest::newRow("overlap") << std::vector<int>{3, 1} << "......." << "..#....";
    QTest::newRow("exact fit") << std::vector<int>{2, 1, 3} << "........" << "##x#x###";
    QTest::newRow("empty clue") << std::vector<int>{} << "....." << "xxxxx";
    QTest::newRow("file's zero") << std::vector<int>{0} << "...." << "xxxx";
    QTest::newRow("empty clue, a black") << std::vector<int>{} << "..#.." << "";
    QTest::newRow("too long") << std::vector<int>{3, 3} << "......" << "";
    QTest::newRow("whole line") << std::vector<int>{5} << "....." << "#####";
    QTest::newRow("nothing follows") << std::vector<int>{1} << "....." << ".....";
    QTest::newRow("black pins the group") << std::vector<int>{3} << "#......" << "###xxxx";
    QTest::newRow("white splits the room") << std::vector<int>{3} << "..x...." << "xxx.##.";
    QTest::newRow("group grows from a black") << std::vector<int>{4} << "....#.." << "x..##..";
    QTest::newRow("two blacks joined") << std::vector<int>{4} << ".#..#..." << "x####xxx";
    QTest::newRow("blacks far apart") << std::vector<int>{2} << "#...#" << "";
    QTest::newRow("either group") << std::vector<int>{1, 3} << "...#....." << "...#.....";
    QTest::newRow("second group") << std::vector<int>{1, 3} << "...##...." << "...##.xxx";
    QTest::newRow("complete and right") << std::vector<int>{1, 2} << "#x##x" << "#x##x";
    QTest::newRow("complete and wrong") << std::vector<int>{2, 1} << "#x##x" << "";
    QTest::newRow("one cell white") << std::vector<int>{} << "." << "x";
    QTest::newRow("one cell black") << std::vector<int>{1} << "." << "#";
    QTest::newRow("no cells") << std::vector<int>{} << "" << "";
    // 64 cells that the clue fills: 65 states, one more than a machine word.
    QTest::newRow("64 cells filled") << std::vector<int>{64} << QString(64, '.') << QString(64, '#');
    QTest::newRow("64 cells, two groups filled")
        << std::vector<int>{31, 32} << QString(64, '.')
        << QString(31, '#') + 'x' + QString(32, '#');
  }
  void table() {
    QFETCH(std::vector<int>, runs);
    QFETCH(QString, known);
    QFETCH(QString, expected);
    const int length = known.size();
    const LineClue clue(runs, length);
    LineCells out;
    const bool ok = clue.Solve(FromText(known.toStdString()), out);
    if (expected.isEmpty() && length > 0) {
      QVERIFY(!ok);
      return;
    }
    QVERIFY(ok);
    QCOMPARE(QString::fromStdString(ToText(out, length)), expected);
    // The convenience call agrees, and solving in place gives the same.
    LineCells again = FromText(known.toStdString());
    QVERIFY(talvo::picture::SolveLine(runs, length, again, again));
    QVERIFY(again == out);
  }

  // Every clue of every line of up to 8 cells against every known state of its cells
  // (3^length of them), all colourings enumerated.
  void everyShortLine() {
    for (int length = 0; length <= 8; ++length) {
      std::vector<std::vector<int>> clues;
      for (uint32_t c = 0; c < (1u << length); ++c) {
        const std::vector<int> runs = RunsOf(c, length);
        if (std::find(clues.begin(), clues.end(), runs) == clues.end()) clues.push_back(runs);
      }
      int states = 1;
      for (int i = 0; i < length; ++i) states *= 3;
      for (const std::vector<int>& runs : clues) {
        const LineClue clue(runs, length);
        for (int s = 0; s < states; ++s) {
          LineCells known;
          for (int i = 0, v = s; i < length; ++i, v /= 3) {
            if (v % 3 == 1) known.black |= CellBit(i);
            if (v % 3 == 2) known.white |= CellBit(i);
          }
          LineCells expected, out;
          const bool fits = BruteForce(runs, length, known, expected);
          QCOMPARE(clue.Solve(known, out), fits);
          if (fits && out != expected)
            QFAIL(qPrintable(QStringLiteral("length %1 known %2: %3, expected %4")
                                 .arg(length)
                                 .arg(QString::fromStdString(ToText(known, length)))
                                 .arg(QString::fromStdString(ToText(out, length)))
                                 .arg(QString::fromStdString(ToText(expected, length)))));
        }
      }
    }
  }

  // Lines of 60 to 127 cells whose automata need one or two words, with a few cells known
  // from one of their own placements (so they fit) or at random (so some do not).
  void longLines() {
    std::mt19937 rng(40);
    for (int round = 0; round < 300; ++round) {
      const int length = 60 + static_cast<int>(rng() % 68);
      std::vector<int> runs;
      int used = -1;
      for (;;) {
        const int run = 1 + static_cast<int>(rng() % (round % 3 == 0 ? 12 : 3));
        if (used + run + 1 > length - static_cast<int>(rng() % 8)) break;
        runs.push_back(run);
        used += run + 1;
      }
      // C(free + groups, groups) placements: enumerate only a modest number.
      const int groups = static_cast<int>(runs.size());
      double count = 1;
      for (int g = 1; g <= groups; ++g) count = count * (length - used + g - 1) / g;
      if (count > 200000) continue;
      std::vector<LineMask> all;
      Placements(runs, 0, 0, length, 0, all);
      const LineMask cells = AllCells(length);
      const LineMask picked = all[rng() % all.size()];
      LineCells known;
      for (int i = 0; i < length; ++i) {
        if (rng() % 4 != 0) continue;
        const bool black = round % 2 ? (rng() % 2) : ((picked >> i) & 1);
        (black ? known.black : known.white) |= CellBit(i);
      }
      LineMask anyBlack = 0, anyWhite = 0;
      bool fits = false;
      for (LineMask black : all) {
        if ((black & known.white) || (known.black & ~black)) continue;
        fits = true;
        anyBlack |= black;
        anyWhite |= cells & ~black;
      }
      LineCells out;
      QCOMPARE(LineClue(runs, length).Solve(known, out), fits);
      if (!fits) continue;
      QVERIFY(out.black == (cells & ~anyWhite));
      QVERIFY(out.white == (cells & ~anyBlack));
    }
  }
};

QTEST_APPLESS_MAIN(TestLineSolver)
#include "test_line_solver.moc"
