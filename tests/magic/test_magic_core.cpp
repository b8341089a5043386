// The magic-square cores without any window: reader, writer, moves, solved check, search.

#include <QtTest>

#include "Magic1Core.h"
#include "Magic2Core.h"
#include "MagicCoreTestPeer.h"
#include "MagicTestUtil.h"

using namespace talvo::magic;
using magictest::Lines;
using magictest::ReadInto;
using magictest::RecordingHook;
using magictest::Rows;
using magictest::Saved;
using talvo::LoadPuzzleFile;
using talvo::ReadOutcome;
using Peer = MagicCoreTestPeer;

namespace {
const QString kFixtures = QStringLiteral(MAGIC_FIXTURES);

QString ErrorName(ReadOutcome e) {
  switch (e) {
    case ReadOutcome::Loaded: return "ok";
    case ReadOutcome::Structure: return "szerkezet";
    case ReadOutcome::DataSize: return "adatmeret";
    default: break;
  }
  return "?";
}

// One cell's popup as text: "T" when Töröl is enabled, "-" otherwise, then the digits offered.
QString PopupText(const PopupItems& items) {
  QString s = items.clearEnabled ? "T" : "-";
  for (int d = 1; d <= kMaxSize; ++d)
    if (items.digitVisible[d]) s += QString::number(d);
  return s;
}

// A board of entries from ASCII rows: digits become entries, letters a..i givens 1..9.
template <class Core>
void Setup(Core& core, const QStringList& rows) {
  for (int r = 1; r <= core.Size(); ++r)
    for (int c = 1; c <= core.Size(); ++c) {
      const QChar ch = rows[r - 1][c - 1];
      if (ch.isDigit() && ch != '0') core.SetCell(r, c, ch.digitValue(), false);
      if (ch >= 'a' && ch <= 'i') core.SetCell(r, c, ch.unicode() - 'a' + 1, true);
    }
}

const QStringList kEmpty9(9, ".........");
}  // namespace

class TestMagicCore : public QObject {
  Q_OBJECT
private slots:
  void reader1_data();
  void reader1();
  void reader2_data();
  void reader2();
  void rowLoadFeedsSets();
  void missingFileIsNewPuzzle();
  void writer1Bytes();
  void writer2Bytes();
  void popup1_data();
  void popup1();
  void popup2_data();
  void popup2();
  void placeAndClear1();
  void diagonals2();
  void restartKeepsGivens();
  void solvedFromRows();
  void search_data();
  void search();
  void redrawSteps_data();
  void redrawSteps();
  void stopKeepsSearchPath();
  void unsolvableLeavesGivens();
  void fullBoardOfGivens();
  void neverSolvedWithBadGivens();
};

void TestMagicCore::reader1_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("firstRow");
  QTest::newRow("nine full stops") << "dots.bv1" << "ok" << ".........";
  QTest::newRow("zeros, blanks and letters") << "mixed.bv1" << "ok" << "..3..9..1";
  QTest::newRow("ctrl-z after the last line") << "ctrlz_after_last.bv1" << "ok" << ".........";
  QTest::newRow("cr alone ends a line") << "cr_only.bv1" << "ok" << "1........";
  QTest::newRow("no line end after the ninth") << "no_final_line_end.bv1" << "ok" << ".........";
  QTest::newRow("same digit twice in a row") << "repeat_in_row.bv1" << "ok" << "55.......";
  QTest::newRow("line of eight") << "eight_chars.bv1" << "adatmeret" << "";
  QTest::newRow("line of ten") << "ten_chars.bv1" << "adatmeret" << "";
  QTest::newRow("eight lines") << "eight_lines.bv1" << "adatmeret" << "";
  QTest::newRow("ten lines") << "ten_lines.bv1" << "adatmeret" << "";
  QTest::newRow("empty tenth line") << "empty_tenth_line.bv1" << "adatmeret" << "";
  QTest::newRow("lf-only lines") << "lf_only.bv1" << "adatmeret" << "";
  QTest::newRow("empty file") << "empty.bv1" << "adatmeret" << "";
  QTest::newRow("ctrl-z inside the ninth line") << "ctrlz_in_last_line.bv1" << "adatmeret" << "";
  QTest::newRow("ctrl-z before the ninth line") << "ctrlz_before_ninth.bv1" << "adatmeret" << "";
}

void TestMagicCore::reader1() {
  QFETCH(QString, file);
  QFETCH(QString, error);
  QFETCH(QString, firstRow);
  Magic1Core core;
  core.SetCell(5, 5, 3, false);  // something the load must replace
  const ReadOutcome e = LoadPuzzleFile(core, (kFixtures + "/" + file).toStdString());
  QCOMPARE(ErrorName(e), error);
  if (error == "ok") {
    QCOMPARE(Lines(core).first(), firstRow);
    QCOMPARE(Lines(core).mid(1), QStringList(8, "........."));
    // Every digit read is a given.
    for (int c = 1; c <= 9; ++c)
      QVERIFY(core.Cell(1, c) == 0 || IsGiven(core.Cell(1, c)));
  } else {
    QCOMPARE(Lines(core), kEmpty9);
    QCOMPARE(Peer::RowDigits(core, 5), DigitSet(0));
  }
}

void TestMagicCore::reader2_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("error");
  QTest::addColumn<int>("size");
  QTest::addColumn<QString>("firstRow");
  QTest::newRow("five empty lines") << "dots5.bv2" << "ok" << 5 << ".....";
  QTest::newRow("size then text") << "size_then_text.bv2" << "ok" << 5 << ".....";
  QTest::newRow("blank line and tab before size") << "blank_before_size.bv2" << "ok" << 6 << "......";
  QTest::newRow("digit above n") << "digit_above_n.bv2" << "ok" << 5 << "7....";
  QTest::newRow("ctrl-z after the last line") << "ctrlz_after_last.bv2" << "ok" << 5 << ".....";
  QTest::newRow("size 4") << "size4.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("size 10") << "size10.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("size 261") << "size261.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("size -251") << "size_minus251.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("size is a word") << "size_word.bv2" << "szerkezet" << 0 << "";
  QTest::newRow("size 5x") << "size_digit_word.bv2" << "szerkezet" << 0 << "";
  QTest::newRow("empty file") << "empty.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("6x6 with a line of five") << "six_line_of_five.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("6x6 with a line of seven") << "six_line_of_seven.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("6x6 with five lines") << "six_five_lines.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("6x6 with seven lines") << "six_extra_line.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("6x6 lf-only lines") << "six_lf_only.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("size x5") << "size_x5.bv2" << "szerkezet" << 0 << "";
  QTest::newRow("size +5") << "size_plus5.bv2" << "ok" << 5 << ".....";
  QTest::newRow("size, tab and text") << "size_5_tab_text.bv2" << "ok" << 5 << ".....";
  QTest::newRow("size line alone") << "size_line_only.bv2" << "adatmeret" << 0 << "";
  QTest::newRow("ctrl-z before the size") << "ctrlz_only.bv2" << "adatmeret" << 0 << "";
}

void TestMagicCore::reader2() {
  QFETCH(QString, file);
  QFETCH(QString, error);
  QFETCH(int, size);
  QFETCH(QString, firstRow);
  Magic2Core core;
  core.SetBoardSize(8);
  const ReadOutcome e = LoadPuzzleFile(core, (kFixtures + "/" + file).toStdString());
  QCOMPARE(ErrorName(e), error);
  if (error == "ok") {
    QCOMPARE(core.Size(), size);
    QCOMPARE(Peer::FullDigits(core), DigitsUpTo(size));
    QCOMPARE(Lines(core).size(), size);
    QCOMPARE(Lines(core).first(), firstRow);
  } else {
    QCOMPARE(Lines(core), QStringList(8, "........"));
  }
}

void TestMagicCore::rowLoadFeedsSets() {
  Magic1Core core;
  QCOMPARE(ReadInto(core, Rows(QStringList{"0a3 x9..1"} + QStringList(8, "........."))),
           ReadOutcome::Loaded);
  QCOMPARE(core.Cell(1, 3), uint8_t(13));
  QCOMPARE(core.Cell(1, 6), uint8_t(19));
  QCOMPARE(core.Cell(1, 2), uint8_t(0));
  QCOMPARE(Peer::RowDigits(core, 1), DigitBit(1) | DigitBit(3) | DigitBit(9));
  QCOMPARE(Peer::ColumnDigits(core, 3), DigitBit(3));
  QCOMPARE(Peer::BoxDigits(core, 1), DigitBit(3));
  QCOMPARE(Peer::BoxDigits(core, 2), DigitBit(9));
  QCOMPARE(Peer::BoxDigits(core, 3), DigitBit(1));
  QCOMPARE(Magic1Core::Region(9, 1), 7);
  QCOMPARE(Magic1Core::Region(5, 6), 5);

  Magic2Core core2;
  QCOMPARE(ReadInto(core2, "5\r\n" + Rows({"1...2", ".....", "..3..", ".....", "4...5"})),
           ReadOutcome::Loaded);
  QCOMPARE(Peer::DiagonalDigits(core2), DigitBit(1) | DigitBit(3) | DigitBit(5));
  QCOMPARE(Peer::AntiDiagonalDigits(core2), DigitBit(2) | DigitBit(3) | DigitBit(4));
}

void TestMagicCore::missingFileIsNewPuzzle() {
  Magic2Core core;
  core.SetBoardSize(7);
  QCOMPARE(LoadPuzzleFile(core, "/nonexistent/NONAME1.bv2"), ReadOutcome::NoFile);
  QCOMPARE(core.Size(), 7);
  QCOMPARE(Peer::FullDigits(core), DigitsUpTo(7));
  // A folder cannot be opened as a file either.
  QCOMPARE(LoadPuzzleFile(core, MAGIC_FIXTURES), ReadOutcome::NoFile);
  QCOMPARE(core.Size(), 7);
  Magic1Core core1;
  QCOMPARE(LoadPuzzleFile(core1, MAGIC_FIXTURES), ReadOutcome::NoFile);
  // Sizes outside 5..9 are brought into range.
  core.SetBoardSize(3);
  QCOMPARE(core.Size(), 5);
  core.SetBoardSize(200);
  QCOMPARE(core.Size(), 9);
}

void TestMagicCore::writer1Bytes() {
  Magic1Core core;
  Setup(core, {"a.......5", ".........", "....i....", ".........", ".........", ".........",
               ".........", ".........", "b2......."});
  const std::string expected =
      "1.......5\r\n.........\r\n....9....\r\n.........\r\n.........\r\n.........\r\n"
      ".........\r\n.........\r\n22.......\r\n";
  QCOMPARE(QByteArray::fromStdString(Saved(core)), QByteArray::fromStdString(expected));
  // Read back, the entries are givens.
  Magic1Core again;
  QCOMPARE(ReadInto(again, Saved(core)), ReadOutcome::Loaded);
  QCOMPARE(again.Cell(1, 9), uint8_t(15));
  QCOMPARE(again.Cell(9, 2), uint8_t(12));
}

void TestMagicCore::writer2Bytes() {
  Magic2Core core;
  core.SetBoardSize(7);
  Setup(core, {"1......", ".b.....", ".......", "...7...", ".......", ".......", "......g"});
  const std::string expected =
      "7\r\n1......\r\n.2.....\r\n.......\r\n...7...\r\n.......\r\n.......\r\n......7\r\n";
  QCOMPARE(QByteArray::fromStdString(Saved(core)), QByteArray::fromStdString(expected));
}

// Board rows: digits are entries, letters a..i givens 1..9.
void TestMagicCore::popup1_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("offered");
  // Row 1: given 1, entry 2, then empty; column 1 also holds a given 4 in row 5, region 1
  // holds entry 3 at (2, 2), row 9 holds 6 to 9.
  QTest::newRow("normal, empty cell") << "normal" << 1 << 3 << "-123456789";
  QTest::newRow("normal, entry") << "normal" << 1 << 2 << "T123456789";
  QTest::newRow("normal, given") << "normal" << 1 << 1 << "-";
  QTest::newRow("hint, empty cell") << "hint" << 1 << 3 << "-45679";
  QTest::newRow("hint, entry") << "hint" << 1 << 2 << "T45689";
  QTest::newRow("hint, given") << "hint" << 1 << 1 << "-";
  QTest::newRow("edit, given") << "edit" << 1 << 1 << "T5789";
  QTest::newRow("edit, empty cell") << "edit" << 1 << 3 << "-45679";
  QTest::newRow("hint, all nine used") << "hint" << 9 << 9 << "-";
}

void TestMagicCore::popup1() {
  QFETCH(QString, mode);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QString, offered);
  Magic1Core core;
  Setup(core, {"a2.......", ".3.......", ".........", ".........", "d........", ".........",
               "......123", "......4.5", "6789....."});
  QCOMPARE(PopupText(core.PopupFor(row, column, mode == "edit", mode == "hint")), offered);
}

void TestMagicCore::popup2_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("offered");
  QTest::newRow("normal, empty cell") << "normal" << 2 << 3 << "-12345";
  QTest::newRow("hint, anti-diagonal cell") << "hint" << 1 << 5 << "-5";
  QTest::newRow("hint, centre") << "hint" << 3 << 3 << "-5";
  QTest::newRow("hint, off the diagonals") << "hint" << 2 << 3 << "-1235";
  QTest::newRow("normal, given") << "normal" << 5 << 1 << "-";
  QTest::newRow("edit, given") << "edit" << 5 << 1 << "T5";
}

void TestMagicCore::popup2() {
  QFETCH(QString, mode);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QString, offered);
  Magic2Core core;
  Setup(core, {"1....", "...4.", ".....", ".3...", "b...."});
  QCOMPARE(PopupText(core.PopupFor(row, column, mode == "edit", mode == "hint")), offered);
}

void TestMagicCore::placeAndClear1() {
  Magic1Core core;
  Setup(core, {"a2.......", ".3.......", ".........", ".........", "d........", ".........",
               ".6.......", ".........", "........."});
  // Refused: the cell's own digit, a digit of its row, of its column, of its region.
  for (int d : {2, 1, 6, 3}) QVERIFY(!core.PlaceDigit(1, 2, d, false));
  QCOMPARE(core.Cell(1, 2), uint8_t(2));
  // Another fitting digit replaces the entry; the old one leaves the sets.
  QVERIFY(core.PlaceDigit(1, 2, 7, false));
  QCOMPARE(core.Cell(1, 2), uint8_t(7));
  QCOMPARE(Peer::RowDigits(core, 1), DigitBit(1) | DigitBit(7));
  QCOMPARE(Peer::ColumnDigits(core, 2), DigitBit(3) | DigitBit(6) | DigitBit(7));
  QCOMPARE(Peer::BoxDigits(core, 1), DigitBit(1) | DigitBit(3) | DigitBit(7));
  // In edit mode a given is replaced by a given.
  QVERIFY(core.PlaceDigit(1, 1, 5, true));
  QCOMPARE(core.Cell(1, 1), uint8_t(15));
  QCOMPARE(Peer::ColumnDigits(core, 1), DigitBit(4) | DigitBit(5));
  core.ClearCell(1, 1);
  QCOMPARE(core.Cell(1, 1), uint8_t(0));
  QCOMPARE(Peer::BoxDigits(core, 1), DigitBit(3) | DigitBit(7));
}

void TestMagicCore::diagonals2() {
  Magic2Core core;
  QVERIFY(core.PlaceDigit(3, 3, 4, false));
  QCOMPARE(Peer::DiagonalDigits(core), DigitBit(4));
  QCOMPARE(Peer::AntiDiagonalDigits(core), DigitBit(4));
  core.ClearCell(3, 3);
  QCOMPARE(Peer::DiagonalDigits(core) | Peer::AntiDiagonalDigits(core), DigitSet(0));
  // (1, 5) shares the anti-diagonal with (5, 1), (4, 2), (3, 3) and (2, 4).
  const int cells[4][2] = {{5, 1}, {4, 2}, {3, 3}, {2, 4}};
  for (const auto& cell : cells) {
    Magic2Core c2;
    QVERIFY(c2.PlaceDigit(cell[0], cell[1], 2, false));
    QVERIFY(!c2.PlaceDigit(1, 5, 2, false));
    QCOMPARE(c2.Cell(1, 5), uint8_t(0));
  }
  // Off-diagonal cells feed no diagonal set.
  QVERIFY(core.PlaceDigit(1, 2, 3, false));
  QCOMPARE(Peer::DiagonalDigits(core) | Peer::AntiDiagonalDigits(core), DigitSet(0));
}

void TestMagicCore::restartKeepsGivens() {
  Magic1Core core;
  Setup(core, {"a2.......", ".3.......", "........i", ".........", "d........", ".........",
               ".........", ".........", "...5....."});
  core.Restart();
  QCOMPARE(Lines(core), QStringList({"1........", ".........", "........9", ".........",
                                     "4........", ".........", ".........", ".........",
                                     "........."}));
  QCOMPARE(Peer::RowDigits(core, 1), DigitBit(1));
  QCOMPARE(Peer::RowDigits(core, 2) | Peer::RowDigits(core, 9), DigitSet(0));
  QCOMPARE(Peer::ColumnDigits(core, 2), DigitSet(0));
  QCOMPARE(Peer::BoxDigits(core, 1), DigitBit(1));
  QCOMPARE(Peer::BoxDigits(core, 3), DigitBit(9));
}

void TestMagicCore::solvedFromRows() {
  Magic2Core core;
  Setup(core, {"12345", "24531", "53214", "31452", "4512."});
  QVERIFY(!core.CheckSolved());
  QVERIFY(core.PlaceDigit(5, 5, 3, false));
  QVERIFY(core.CheckSolved());
  core.ClearCell(1, 1);
  core.ClearCell(2, 2);
  QVERIFY(core.PlaceDigit(1, 1, 1, false));
  QVERIFY(!core.CheckSolved());
}

void TestMagicCore::search_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<long long>("steps");
  QTest::addColumn<QStringList>("rows");
  QTest::newRow("empty 9x9 (magic 1)")
      << 0 << 391LL
      << QStringList{"123456789", "456789123", "789123456", "214365897", "365897214",
                     "897214365", "531642978", "642978531", "978531642"};
  QTest::newRow("empty 5x5") << 5 << 190LL
                             << QStringList{"12345", "24531", "53214", "31452", "45123"};
  QTest::newRow("empty 6x6") << 6 << 1657LL
                             << QStringList{"123456", "231645", "546132", "412563", "654321",
                                            "365214"};
  QTest::newRow("empty 7x7") << 7 << 87943LL << QStringList();
}

void TestMagicCore::search() {
  QFETCH(int, size);
  QFETCH(long long, steps);
  QFETCH(QStringList, rows);
  Magic1Core core1;
  Magic2Core core2;
  if (size) core2.SetBoardSize(size);
  MagicCore& core = size ? static_cast<MagicCore&>(core2) : core1;
  bool stop = false;
  RecordingHook hook(stop, 1000000);
  core.SolveFrom(1, hook, stop);
  QCOMPARE(hook.steps, steps);
  QVERIFY(stop);
  QVERIFY(core.CheckSolved());
  if (!rows.isEmpty()) QCOMPARE(Lines(core), rows);
  // The solver's digits are entries.
  QVERIFY(IsEntry(core.Cell(1, 1)));
}

void TestMagicCore::redrawSteps_data() {
  QTest::addColumn<int>("interval");
  QTest::addColumn<QList<long long>>("first");
  QTest::newRow("5") << 5 << QList<long long>{4, 9, 14};
  QTest::newRow("100") << 100 << QList<long long>{99, 199, 299};
  QTest::newRow("1") << 1 << QList<long long>{1, 2, 3};
}

void TestMagicCore::redrawSteps() {
  QFETCH(int, interval);
  QFETCH(QList<long long>, first);
  Magic1Core core;
  bool stop = false;
  RecordingHook hook(stop, interval);
  core.SolveFrom(1, hook, stop);
  QCOMPARE(QList<long long>(hook.redraws.begin(), hook.redraws.begin() + 3), first);
  if (interval == 100) QCOMPARE(hook.redraws.size(), size_t(3));
}

void TestMagicCore::stopKeepsSearchPath() {
  Magic1Core core;
  Setup(core, {"........a", ".........", ".........", ".........", ".........", ".........",
               ".........", ".........", "........."});
  bool stop = false;
  RecordingHook hook(stop, 100, 30);
  core.SolveFrom(1, hook, stop);
  QCOMPARE(hook.steps, 30LL);
  QVERIFY(!core.CheckSolved());
  // The path of the search is on the board: cells in reading order, the given kept.
  const QStringList lines = Lines(core);
  QCOMPARE(lines[0], QString("234567891"));
  QCOMPARE(core.Cell(1, 9), uint8_t(11));
  int filled = 0;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) filled += core.Cell(r, c) != 0;
  QVERIFY(filled > 10 && filled < 81);
  core.Restart();
  QCOMPARE(Lines(core)[0], QString("........1"));
  QCOMPARE(Peer::RowDigits(core, 1), DigitBit(1));
}

void TestMagicCore::unsolvableLeavesGivens() {
  // Row 1 lacks only a 9, and column 1 already holds one.
  Magic1Core core;
  const QStringList rows{"12345678.", ".........", ".........", ".........", ".........",
                         ".........", ".........", ".........", "........9"};
  QStringList asGivens;
  for (QString r : rows) asGivens << r;
  QCOMPARE(ReadInto(core, Rows(asGivens)), ReadOutcome::Loaded);
  core.SetCell(2, 9, 9, true);
  bool stop = false;
  RecordingHook hook(stop, 100);
  core.SolveFrom(1, hook, stop);
  QCOMPARE(hook.steps, 0LL);
  QVERIFY(!stop);

  // A deeper dead end: 5x5 with 1 on both ends of the main diagonal.
  Magic2Core core2;
  QCOMPARE(ReadInto(core2, "5\r\n" + Rows({"1....", ".....", ".....", ".....", "....2"})),
           ReadOutcome::Loaded);
  // The only 2 of the diagonal is at (5, 5); put 2s where they block every other place of
  // a 2 in row 1 except the diagonal cells: the search must run dry.
  core2.SetCell(2, 3, 2, true);
  core2.SetCell(3, 4, 2, true);
  core2.SetCell(4, 2, 2, true);
  RecordingHook hook2(stop, 100);
  core2.SolveFrom(1, hook2, stop);
  QVERIFY(hook2.steps > 0);
  QVERIFY(!stop);
  QCOMPARE(Lines(core2), QStringList({"1....", "..2..", "...2.", ".2...", "....2"}));
  QCOMPARE(Peer::RowDigits(core2, 1), DigitBit(1));
  QCOMPARE(Peer::DiagonalDigits(core2), DigitBit(1) | DigitBit(2));
}

void TestMagicCore::fullBoardOfGivens() {
  Magic2Core core;
  QCOMPARE(ReadInto(core, "5\r\n" + Rows({"12345", "24531", "53214", "31452", "45123"})),
           ReadOutcome::Loaded);
  bool stop = false;
  RecordingHook hook(stop, 100);
  core.SolveFrom(1, hook, stop);
  QCOMPARE(hook.steps, 0LL);
  QVERIFY(stop);
  QVERIFY(core.CheckSolved());
}

void TestMagicCore::neverSolvedWithBadGivens() {
  Magic2Core core;
  QCOMPARE(ReadInto(core, "5\r\n" + Rows({"7....", ".....", ".....", ".....", "....."})),
           ReadOutcome::Loaded);
  QCOMPARE(core.Cell(1, 1), uint8_t(17));
  bool stop = false;
  RecordingHook hook(stop, 100);
  core.SolveFrom(1, hook, stop);
  QVERIFY(!core.CheckSolved());

  Magic1Core core1;
  QCOMPARE(ReadInto(core1, Rows(QStringList{"11......."} + QStringList(8, "........."))),
           ReadOutcome::Loaded);
  core1.SolveFrom(1, hook, stop);
  QVERIFY(!core1.CheckSolved());
}

QTEST_APPLESS_MAIN(TestMagicCore)
#include "test_magic_core.moc"
