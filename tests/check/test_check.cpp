// The puzzle check of every kind: the number of solutions of puzzles whose answer is known,
// the boards it gives (each checked by the kind's own rules and givens), whether the
// player's moves still lead to a solution, and the solve tool's --check output.

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "CheckAdapters.h"
#include "GrLogCore.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "NegySzinMap.h"
#include "PictureClauses.h"
#include "PictureParts.h"
#include "PictureSearch.h"
#include "SolveToolRun.h"
#include "TextReader.h"

using namespace talvo::check;

namespace {

// One puzzle of any kind read by its own core, with a move per (row, column, value).
struct Puzzle {
  QString kind;
  std::unique_ptr<talvo::magic::MagicCore> magic;
  std::unique_ptr<talvo::fourcolour::TNegySzinMap> map;
  std::unique_ptr<talvo::picture::GrLogPuzzle> picture;

  static std::unique_ptr<Puzzle> Read(const QString& kind, const QByteArray& text) {
    auto p = std::make_unique<Puzzle>();
    p->kind = kind;
    if (kind == "bv1" || kind == "bv2") {
      if (kind == "bv1") p->magic = std::make_unique<talvo::magic::Magic1Core>();
      else p->magic = std::make_unique<talvo::magic::Magic2Core>();
      talvo::TextReader in(text.toStdString());
      if (p->magic->Read(in) != talvo::ReadOutcome::Loaded) return nullptr;
    } else if (kind == "cns") {
      p->map = std::make_unique<talvo::fourcolour::TNegySzinMap>();
      talvo::TextReader in(text.toStdString());
      if (p->map->Read(in) != talvo::ReadOutcome::Loaded) return nullptr;
    } else {
      p->picture = std::make_unique<talvo::picture::GrLogPuzzle>();
      talvo::TextReader in(text.toStdString());
      if (p->picture->Read(in) != talvo::ReadOutcome::Loaded) return nullptr;
    }
    return p;
  }

  void Move(int row, int col, int value) {
    if (magic) QVERIFY(magic->PlaceDigit(row, col, value, false));
    else if (map) map->ColourArea(col, row, value, false);
    else picture->SetWork(row, col, talvo::picture::CellBlack);
  }

  CheckResult Check(int threads = CheckControl::kAnyThreads) const {
    const CheckControl control(nullptr, nullptr, threads);
    if (magic) return CheckMagic(MagicInputFrom(*magic, kind == "bv2"), control);
    if (map) return CheckMap(MapInputFrom(*map, false), control);
    return CheckPicture(PictureInputFrom(*picture), control);
  }
};

// Black groups of one line, as the clue lists them.
std::vector<int> Groups(const std::string& cells) {
  std::vector<int> groups;
  int n = 0;
  for (char ch : cells + ".") {
    if (ch == '#') ++n;
    else if (n) groups.push_back(n), n = 0;
  }
  return groups;
}

// A random picture of rows x cols, each cell black with `black` per cent odds.
std::vector<std::string> RandomImage(QRandomGenerator& random, int rows, int cols, int black) {
  std::vector<std::string> image(rows, std::string(cols, '.'));
  for (std::string& row : image)
    for (char& cell : row)
      if (random.bounded(100) < black) cell = '#';
  return image;
}

std::string Column(const std::vector<std::string>& board, int c) {
  std::string cells;
  for (const std::string& row : board) cells += row[c];
  return cells;
}

// The clues of a picture.
PictureInput CluesOf(const std::vector<std::string>& image) {
  PictureInput in;
  in.rows = static_cast<int>(image.size());
  in.cols = static_cast<int>(image[0].size());
  for (const std::string& row : image) in.rowClues.push_back(Groups(row));
  for (int c = 0; c < in.cols; ++c) in.colClues.push_back(Groups(Column(image, c)));
  return in;
}

bool FitsClues(const PictureInput& in, const std::vector<std::string>& board) {
  for (int r = 0; r < in.rows; ++r)
    if (Groups(board[r]) != in.rowClues[r]) return false;
  for (int c = 0; c < in.cols; ++c)
    if (Groups(Column(board, c)) != in.colClues[c]) return false;
  return true;
}

// The board lines must complete the puzzle read from `text`: filled in by the kind's own
// moves (each refused when it breaks a rule), the givens kept, the solved test passed.
void VerifyBoard(const QString& kind, const QByteArray& text, const std::vector<std::string>& lines) {
  auto p = Puzzle::Read(kind, text);
  QVERIFY(p);
  if (p->magic) {
    talvo::magic::MagicCore& core = *p->magic;
    QCOMPARE(int(lines.size()), core.Size());
    for (int r = 1; r <= core.Size(); ++r) {
      QCOMPARE(int(lines[r - 1].size()), core.Size());
      for (int c = 1; c <= core.Size(); ++c) {
        const int d = lines[r - 1][c - 1] - '0';
        if (talvo::magic::IsGiven(core.Cell(r, c))) QCOMPARE(talvo::magic::CellDigit(core.Cell(r, c)), d);
        else QVERIFY2(core.PlaceDigit(r, c, d, false), "a digit breaks a row, column or region");
      }
    }
    QVERIFY(core.CheckSolved());
  } else if (p->map) {
    talvo::fourcolour::TNegySzinMap& map = *p->map;
    QCOMPARE(int(lines.size()), map.MapRows());
    for (int r = 1; r <= map.MapRows(); ++r)
      for (int c = 1; c <= map.MapCols(); ++c) {
        const int colour = lines[r - 1][c - 1] - '0';
        if (map.Cell(c, r).Area.IsExactLetter()) {
          QCOMPARE(int(map.Cell(c, r).Colour), colour);
        } else {
          QVERIFY2(map.ColourAllowed(c, r, colour), "touching areas share a colour");
          map.ColourArea(c, r, colour, false);
        }
      }
    QVERIFY(map.AllCellsColoured());
    QCOMPARE(map.BoardLines(), lines);
  } else {
    talvo::picture::GrLogPuzzle& pic = *p->picture;
    QCOMPARE(int(lines.size()), int(pic.BoardRows()));
    for (int r = 1; r <= pic.BoardRows(); ++r) {
      std::vector<int> clue;
      for (int s = 1; s <= talvo::picture::kMaxSlots; ++s)
        if (pic.RowClue(r, s)) clue.push_back(pic.RowClue(r, s));
      QVERIFY2(Groups(lines[r - 1]) == clue, "a row does not match its clue");
      for (int c = 1; c <= pic.BoardCols(); ++c)
        pic.SetWork(r, c, lines[r - 1][c - 1] == '#' ? talvo::picture::CellBlack : talvo::picture::CellEmpty);
    }
    bool stop = false;
    QVERIFY(pic.Solved(stop));
  }
}

// The check of `text` must find `solutions` (0, 1, or 2 for several), each board a
// solution by the kind's own rules, two boards never alike; within the given thread budget.
void VerifyCount(const QString& kind, const QByteArray& text, int solutions,
                 int threads = CheckControl::kAnyThreads) {
  QVERIFY(!text.isEmpty());
  auto p = Puzzle::Read(kind, text);
  QVERIFY(p);
  const CheckResult result = p->Check(threads);
  QVERIFY(result.completed);
  QCOMPARE(result.solutions, solutions);
  QVERIFY(!result.hadMoves);
  QCOMPARE(result.first.empty(), solutions == 0);
  QCOMPARE(result.second.empty(), solutions < 2);
  if (solutions >= 1) VerifyBoard(kind, text, result.first);
  if (solutions >= 2) {
    VerifyBoard(kind, text, result.second);
    QVERIFY(result.first != result.second);
  }
}

QByteArray Magic2(const QByteArray& size, const QByteArray& rows) {
  return size + "\r\n" + rows;
}

QByteArray Lines(std::initializer_list<const char*> lines) {
  QByteArray s;
  for (const char* line : lines) s += QByteArray(line) + "\r\n";
  return s;
}

QByteArray ExampleFile(const char* name) {
  QFile f(QStringLiteral(TALVO_EXAMPLES "/") + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A ring of five areas round a given red block, all inside a given green border: the ring
// may only take blue and yellow, and an odd ring cannot alternate two colours. No two givens
// clash; only the search finds that nothing fits.
const char* const kOddRing[] = {"B B B B B B B ", "B 1 1 1 2 2 B ", "B 5 A A A 2 B ",
                                "B 5 A A A 2 B ", "B 5 A A A 3 B ", "B 4 4 4 3 3 B ",
                                "B B B B B B B "};
// The same with four areas in the ring: exactly two colourings.
const char* const kEvenRing[] = {"B B B B B B B ", "B 1 1 1 2 2 B ", "B 4 A A A 2 B ",
                                 "B 4 A A A 2 B ", "B 4 A A A 3 B ", "B 4 4 4 3 3 B ",
                                 "B B B B B B B "};

QByteArray Map(int cols, const char* const* rows, int count) {
  QByteArray s = QByteArray::number(cols) + "\r\n" + QByteArray::number(count) + "\r\n";
  for (int i = 0; i < count; ++i) s += QByteArray(rows[i]) + "\r\n";
  return s;
}

// 3 x 3 plus sign.
const QByteArray kPlus = "plus\r\n3\r\n1 \r\n3 \r\n1 \r\n3\r\n1 \r\n3 \r\n1 \r\n";

// A picture-logic file whose clues are those of the picture drawn in `image` ('#' black).
QByteArray PictureOf(const std::vector<std::string>& image) {
  auto clue = [](const std::string& cells) {
    QByteArray line;
    for (int n : Groups(cells)) line += QByteArray::number(n) + " ";
    return line.isEmpty() ? QByteArray("0") : line;
  };
  QByteArray s = "kep\r\n" + QByteArray::number(int(image.size())) + "\r\n";
  for (const std::string& row : image) s += clue(row) + "\r\n";
  s += QByteArray::number(int(image[0].size())) + "\r\n";
  for (std::size_t c = 0; c < image[0].size(); ++c) {
    std::string col;
    for (const std::string& row : image) col += row[c];
    s += clue(col) + "\r\n";
  }
  return s;
}

// The source package leaves out the published nonograms that may not be passed on (their
// authors' copyright; Marilyn among them): a case on one of them is skipped where the tree
// lacks it.
#define SKIP_UNLESS_PUBLISHED(text)                                                          \
  if ((text).isEmpty() && !QFile::exists(QStringLiteral(TALVO_NONOGRAMS "/webpbn-04645-marilyn.non"))) \
    QSKIP("this published nonogram is not in this tree")

// A published nonogram of bench/nonograms (clue lists in the .non format) as a picture file.
QByteArray PublishedPicture(const QString& name) {
  QFile f(QStringLiteral(TALVO_NONOGRAMS "/") + name);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> rows, cols, *into = nullptr;
  for (QByteArray line : f.readAll().split('\n')) {
    line = line.trimmed();
    if (line == "rows") into = &rows;
    else if (line == "columns") into = &cols;
    else if (into && line.isEmpty() && !into->isEmpty()) into = nullptr;
    else if (into && !line.isEmpty()) into->append(line == "0" ? line : line.replace(',', ' ') + " ");
  }
  QByteArray s = "published\r\n" + QByteArray::number(rows.size()) + "\r\n";
  for (const QByteArray& r : rows) s += r + "\r\n";
  s += QByteArray::number(cols.size()) + "\r\n";
  for (const QByteArray& c : cols) s += c + "\r\n";
  return s;
}

}  // namespace

class TestCheck : public QObject {
  Q_OBJECT

private slots:
  void counts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("solutions");

    QTest::newRow("magic1 unique") << "bv1" << ExampleFile("konnyu.bv1") << 1;
    QTest::newRow("magic1 hard unique") << "bv1" << ExampleFile("nehez.bv1") << 1;
    QTest::newRow("magic1 none, no clashing givens")
        << "bv1"
        << Lines({".......4.", ".23......", "....4....", "..9..4.5.", "746......", "......136",
                  "....81..9", ".3.......", "5....2..7"})
        << 0;
    QTest::newRow("magic1 empty: several") << "bv1" << Lines({".........", ".........",
        ".........", ".........", ".........", ".........", ".........", ".........",
        "........."}) << 2;
    QTest::newRow("magic1 two givens apart: several") << "bv1" << Lines({"1........",
        ".........", ".........", ".........", "....5....", ".........", ".........",
        ".........", "........."}) << 2;
    QTest::newRow("magic2 unique") << "bv2" << ExampleFile("otos.bv2") << 1;
    QTest::newRow("magic2 none, no clashing givens")
        << "bv2" << Magic2("5", Lines({".3..4", "1....", ".....", "3.4..", "....."})) << 0;
    QTest::newRow("magic2 digit above N") << "bv2" << Magic2("5", Lines({"7....", ".....",
        ".....", ".....", "....."})) << 0;
    QTest::newRow("magic2 empty 9x9: several") << "bv2" << Magic2("9", Lines({".........",
        ".........", ".........", ".........", ".........", ".........", ".........",
        ".........", "........."})) << 2;
    QTest::newRow("map odd ring: none") << "cns" << Map(7, kOddRing, 7) << 0;
    QTest::newRow("map even ring: several") << "cns" << Map(7, kEvenRing, 7) << 2;
    QTest::newRow("map forced: unique") << "cns" << Lines({"3", "2", "A 1 B ", "C C C "}) << 1;
    QTest::newRow("map example none") << "cns" << ExampleFile("nincs_megoldas.cns") << 0;
    QTest::newRow("map example 32x32: several") << "cns" << ExampleFile("teglafal_32x32.cns") << 2;
    QTest::newRow("picture plus: unique") << "grl" << kPlus << 1;
    QTest::newRow("picture diagonal: several")
        << "grl" << QByteArray("d\r\n2\r\n1 \r\n1 \r\n2\r\n1 \r\n1 \r\n") << 2;
    QTest::newRow("picture empty line 0: unique")
        << "grl" << QByteArray("e\r\n2\r\n0\r\n2 \r\n2\r\n1 \r\n1 \r\n") << 1;
    QTest::newRow("picture none, every line fits alone")
        << "grl"
        << QByteArray("x\r\n5\r\n2 1 \r\n1 \r\n2 1 \r\n1 \r\n4 \r\n5\r\n1 1 \r\n1 2 \r\n2 \r\n"
                      "1 2 \r\n1 1 \r\n")
        << 0;
    QTest::newRow("picture example 25x25") << "grl" << ExampleFile("kor25.grl") << 1;
  }

  void counts() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(int, solutions);
    VerifyCount(kind, text, solutions);
    VerifyCount(kind, text, solutions, CheckControl::kCallingThread);
  }

  void moves_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("moves");  // row, column, value, ...
    QTest::addColumn<bool>("lead");

    const QByteArray easy = ExampleFile("konnyu.bv1");
    QTest::newRow("magic1 right") << "bv1" << easy << QList<int>{} << true;
    QTest::newRow("map right") << "cns" << Map(7, kEvenRing, 7) << QList<int>{2, 2, 3} << true;
    QTest::newRow("map wrong: both ends of the ring alike")
        << "cns" << Map(7, kEvenRing, 7) << QList<int>{2, 2, 3, 6, 6, 4} << false;
    QTest::newRow("picture right") << "grl" << kPlus << QList<int>{2, 2, 1} << true;
    QTest::newRow("picture wrong: a corner") << "grl" << kPlus << QList<int>{1, 1, 1} << false;
  }

  void moves() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, moves);
    QFETCH(bool, lead);
    auto p = Puzzle::Read(kind, text);
    QVERIFY(p);
    if (moves.isEmpty()) moves = FirstFreeCellMove(*p);
    for (int i = 0; i + 2 < moves.size(); i += 3) p->Move(moves[i], moves[i + 1], moves[i + 2]);
    const CheckResult result = p->Check();
    QVERIFY(result.completed);
    QVERIFY(result.hadMoves);
    QCOMPARE(result.movesLead, lead);
    QCOMPARE(result.withMoves.empty(), !lead);
    if (lead) VerifyBoard(kind, text, result.withMoves);
  }

  // A magic square's wrong move: a digit that fits the cell's sets but not the solution.
  void magic_wrong_move_that_fits() {
    const QByteArray text = ExampleFile("konnyu.bv1");
    auto p = Puzzle::Read("bv1", text);
    QVERIFY(p);
    const CheckResult solved = p->Check();
    QCOMPARE(solved.solutions, 1);
    bool moved = false;
    for (int r = 1; r <= 9 && !moved; ++r)
      for (int c = 1; c <= 9 && !moved; ++c)
        for (int d = 1; d <= 9 && !moved; ++d)
          if (p->magic->Cell(r, c) == 0 && d != solved.first[r - 1][c - 1] - '0' &&
              p->magic->Fits(r, c, d))
            moved = p->magic->PlaceDigit(r, c, d, false);
    QVERIFY(moved);
    const CheckResult result = p->Check();
    QVERIFY(result.hadMoves);
    QVERIFY(!result.movesLead);
    QCOMPARE(result.solutions, 1);  // the puzzle itself is unchanged
  }

  void stop_flag_ends_the_search() {
    // An empty 9x9 magic square 1 has so many solutions that a raised flag must be seen.
    talvo::check::MagicInput in;
    StopFlag stop{true};
    const CheckResult result = CheckMagic(in, &stop);
    QVERIFY(!result.completed);
  }

  void tool_check_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("solutions");
    QTest::newRow("bv1") << "konnyu.bv1" << 1;
    QTest::newRow("bv2 none") << "megoldhatatlan.bv2" << 0;
    QTest::newRow("cns several") << "kicsi.cns" << 2;
    QTest::newRow("grl") << "fa15.grl" << 1;
  }

  void tool_check() {
    QFETCH(QString, file);
    QFETCH(int, solutions);
    const SolveToolRun run = RunSolveTool({QStringLiteral(TALVO_EXAMPLES "/") + file, "--check"}, 60000);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.value(0), QString("solutions: %1").arg(solutions));
    QCOMPARE(run.out.value(1), QString("board:"));
    QVERIFY(run.out.last().startsWith("seconds: "));
    const QString kind = file.section('.', -1);
    const QByteArray text = ExampleFile(file.toLatin1().constData());
    auto lines = [&](const char* header) {
      std::vector<std::string> rows;
      int at = run.out.indexOf(header);
      for (int i = at + 1; at >= 0 && i < run.out.size() && !run.out[i].contains(':'); ++i)
        rows.push_back(run.out[i].toStdString());
      return rows;
    };
    const auto first = lines("board:");
    QCOMPARE(first.empty(), solutions == 0);
    QCOMPARE(run.out.contains("second:"), solutions == 2);
    if (solutions >= 1) VerifyBoard(kind, text, first);
    if (solutions == 2) {
      VerifyBoard(kind, text, lines("second:"));
      QVERIFY(first != lines("second:"));
    }
  }

  void tool_check_refused_file() {
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.bv1"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("123\r\n");
    f.close();
    const SolveToolRun run = RunSolveTool({f.fileName(), "--check"}, 60000);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("Hibás file!"));
    QVERIFY(run.err.contains("Hiba: Hibás adatméret!"));
  }

  // Published nonograms of bench/nonograms that the check answers fast, hard ones among
  // them (they need search); and pictures whose second solution lies far from the first.
  void picture_counts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("solutions");
    QTest::newRow("Forever, webpbn 6574") << PublishedPicture("webpbn-06574-forever.non") << 1;
    QTest::newRow("Marilyn, webpbn 4645") << PublishedPicture("webpbn-04645-marilyn.non") << 1;
    QTest::newRow("Lighthouse, webpbn 803") << PublishedPicture("webpbn-00803-lighthouse.non") << 1;
    QTest::newRow("Mum, webpbn 65") << PublishedPicture("webpbn-00065-mum.non") << 1;
    QTest::newRow("Petroglyph, webpbn 436") << PublishedPicture("webpbn-00436-petroglyph.non") << 1;
    QTest::newRow("Centerpiece, webpbn 10810: several")
        << PublishedPicture("webpbn-10810-centerpiece.non") << 2;
    // A forced block, and one black cell in each of the two first and two last rows and
    // columns: any of their 24 placements fits, some far apart.
    std::vector<std::string> image(30, std::string(30, '.'));
    for (int i = 4; i < 26; ++i) image[i].replace(4, 22, std::string(22, '#'));
    image[0][0] = image[1][1] = image[28][28] = image[29][29] = '#';
    QTest::newRow("picture two switches apart: several") << PictureOf(image) << 2;
    // Lines of 64 cells that their clues fill: one state more than a machine word.
    std::vector<std::string> wide(3, std::string(64, '.'));
    wide[0] = std::string(64, '#');
    wide[2] = std::string(31, '#') + '.' + std::string(32, '#');
    QTest::newRow("picture 64 wide, full lines: unique") << PictureOf(wide) << 1;
  }

  void picture_counts() {
    QFETCH(QByteArray, text);
    QFETCH(int, solutions);
    SKIP_UNLESS_PUBLISHED(text);
    VerifyCount("grl", text, solutions);
    // Without the race (many puzzles checked at once), the same answers.
    VerifyCount("grl", text, solutions, CheckControl::kCallingThread);
  }

  // A column clue far longer than its 2 cells, with more states than a line's automaton can
  // hold (the sanitizer build shows a missing guard). The reader refuses such a file; the
  // clues typed in the window reach the check unread, and no board fits them.
  void picture_clue_longer_than_its_line() {
    talvo::check::PictureInput in;
    in.rows = 2;
    in.cols = 100;
    in.rowClues = {{100}, {100}};
    in.colClues.assign(100, {});
    in.colClues[0] = {100, 100};
    const CheckResult result = talvo::check::CheckPicture(in);
    QVERIFY(result.completed);
    QCOMPARE(result.solutions, 0);
  }

  // The clause member of the picture check and the own search in each of its orders, each
  // on its own, against trying every board: small random pictures, some with a clue
  // changed so that no board fits, some with marks of the player (right or wrong).
  void picture_clauses_count_every_board() {
    QRandomGenerator random(20261225);
    for (int round = 0; round < 300; ++round) {
      const int rows = 1 + random.bounded(4), cols = 1 + random.bounded(4);
      const int black = 20 + random.bounded(60);
      const std::vector<std::string> image = RandomImage(random, rows, cols, black);
      PictureInput in = CluesOf(image);
      if (random.bounded(4) == 0) {
        std::vector<int>& clue = random.bounded(2) ? in.rowClues[random.bounded(rows)]
                                                   : in.colClues[random.bounded(cols)];
        if (clue.empty()) clue.push_back(1);
        else ++clue[random.bounded(static_cast<int>(clue.size()))];
      }
      const auto fits = [&](const std::vector<std::string>& board) { return FitsClues(in, board); };
      int boards = 0;
      for (int bits = 0; bits < (1 << (rows * cols)) && boards < 2; ++bits) {
        std::vector<std::string> board(rows, std::string(cols, '.'));
        for (int k = 0; k < rows * cols; ++k)
          if (bits >> k & 1) board[k / cols][k % cols] = '#';
        boards += fits(board);
      }
      // The clause members race with different seeds: each must count alike.
      PictureClauses clauses(in, false, {}, {}, round % 3);
      std::vector<std::vector<std::string>> found;
      QVERIFY(clauses.Find(2, found));
      for (const auto& board : found) QVERIFY(fits(board));
      if (found.size() == 2) QVERIFY(found[0] != found[1]);
      QCOMPARE(static_cast<int>(found.size()), boards);
      // Marks: a few cells of the image, one of them turned over in every other round.
      PictureInput marked = in;
      marked.marks.assign(rows * cols, 0);
      for (int k = 0; k < rows * cols; k += 3)
        marked.marks[k] = image[k / cols][k % cols] == '#' ? 1 : -1;
      if (round % 2) marked.marks[0] = static_cast<int8_t>(-marked.marks[0]);
      bool markedFits = false;
      for (int bits = 0; bits < (1 << (rows * cols)) && !markedFits; ++bits) {
        std::vector<std::string> board(rows, std::string(cols, '.'));
        bool keeps = true;
        for (int k = 0; k < rows * cols; ++k) {
          if (bits >> k & 1) board[k / cols][k % cols] = '#';
          if (marked.marks[k] != 0 && (marked.marks[k] > 0) != bool(bits >> k & 1)) keeps = false;
        }
        markedFits = keeps && fits(board);
      }
      PictureClauses clausesWithMarks(marked, true, {}, {}, round % 3);
      QVERIFY(clausesWithMarks.Find(1, found));
      QCOMPARE(found.size() == 1, markedFits);
      for (const auto& board : found) {
        QVERIFY(fits(board));
        for (int k = 0; k < rows * cols; ++k)
          if (marked.marks[k] != 0) QCOMPARE(board[k / cols][k % cols] == '#', marked.marks[k] > 0);
      }
      using Branching = PictureSearch::Branching;
      for (Branching order : {Branching::FailedWhite, Branching::Probed, Branching::FailedBlack,
                              Branching::Restarts}) {
        PictureSearch search(in, false, order);
        // Restarts after the first branch or two, so that runs end with a solution found.
        search.SetFirstRunNodes(1 + round % 3);
        QVERIFY(search.Find(2, found));
        for (const auto& board : found) QVERIFY(fits(board));
        if (found.size() == 2) QVERIFY(found[0] != found[1]);
        QCOMPARE(static_cast<int>(found.size()), boards);
        PictureSearch withMarks(marked, true, order);
        withMarks.SetFirstRunNodes(1 + round % 2);
        QVERIFY(withMarks.Find(1, found));
        QCOMPARE(found.size() == 1, markedFits);
        for (const auto& board : found) {
          QVERIFY(fits(board));
          for (int k = 0; k < rows * cols; ++k)
            if (marked.marks[k] != 0) QCOMPARE(board[k / cols][k % cols] == '#', marked.marks[k] > 0);
        }
      }
    }
    // Stopped while its clauses are made (another member has answered), it gives nothing.
    PictureInput in;
    in.rows = in.cols = 1;
    in.rowClues = in.colClues = {{1}};
    bool building = true;
    PictureClauses stopped(in, false, [&building] { return building; });
    building = false;
    std::vector<std::vector<std::string>> found;
    QVERIFY(!stopped.Find(1, found));
    QVERIFY(found.empty());
  }

  // Pictures too large to try every board, where the search branches deep: restarting
  // every few nodes, searched in parts, or raced by the whole portfolio, it counts as the
  // search in one order does, and its boards fit.
  void picture_restarts_count_as_one_order() {
    QRandomGenerator random(20270104);
    using talvo::check::PictureSearch;
    using Branching = PictureSearch::Branching;
    int branched = 0, two = 0, split = 0;
    for (int round = 0; round < 40; ++round) {
      const int rows = 10 + random.bounded(7), cols = 10 + random.bounded(7);
      const PictureInput in = CluesOf(RandomImage(random, rows, cols, 40));
      std::vector<std::vector<std::string>> expected, found;
      long long nodes = 0;
      PictureSearch one(in, false, Branching::FailedWhite, {},
                        [&nodes](long long n, long long) { nodes += n; });
      QVERIFY(one.Find(2, expected));
      branched += nodes > rows * cols;
      two += expected.size() == 2;
      PictureSearch restarting(in, false, Branching::Restarts);
      restarting.SetFirstRunNodes(1 + round % 5);
      QVERIFY(restarting.Find(2, found));
      QCOMPARE(found.size(), expected.size());
      for (const auto& board : found) QVERIFY(FitsClues(in, board));
      if (found.size() == 2) QVERIFY(found[0] != found[1]);
      // The board in parts, each searched alone, the parts taken in turn: the same count.
      PictureParts parts;
      parts.Split(in);
      split += parts.Count() > 0;
      found.clear();
      for (int part; (part = parts.Take()) >= 0;) {
        PictureInput fixed = in;
        parts.Fix(part, fixed);
        std::vector<std::vector<std::string>> inPart;
        QVERIFY(PictureSearch(fixed, true, Branching::Probed).Find(2, inPart));
        if (parts.Done(inPart, 2, found)) break;
      }
      if (parts.Count() > 0) {
        QCOMPARE(found.size(), expected.size());
        for (const auto& board : found) QVERIFY(FitsClues(in, board));
        if (found.size() == 2) QVERIFY(found[0] != found[1]);
      }
      // The whole portfolio at once (as a second copy of a long check starts it), its
      // members racing: the same count.
      CheckControl racing(nullptr, nullptr, 8);
      racing.searchedAlone = 1;
      const CheckResult raced = CheckPicture(in, racing);
      QVERIFY(raced.completed);
      QCOMPARE(raced.solutions, static_cast<int>(expected.size()));
      if (raced.solutions >= 1) QVERIFY(FitsClues(in, raced.first));
      if (raced.solutions == 2) QVERIFY(FitsClues(in, raced.second) && raced.second != raced.first);
    }
    QVERIFY(split > 5);
    // The table reaches what it is for: searches that branch, and two solutions.
    QVERIFY(branched > 5);
    QVERIFY(two > 5);
  }

  // A search that needs branching publishes its work as it goes and ends at once when the
  // flag is already raised.
  void picture_progress_and_stop() {
    SKIP_UNLESS_PUBLISHED(PublishedPicture("webpbn-06574-forever.non"));
    auto p = Puzzle::Read("grl", PublishedPicture("webpbn-06574-forever.non"));
    QVERIFY(p);
    const PictureInput in = PictureInputFrom(*p->picture);
    CheckProgress progress;
    const CheckResult result = CheckPicture(in, CheckControl(nullptr, &progress));
    QVERIFY(result.completed);
    QCOMPARE(result.solutions, 1);
    QVERIFY(result.nodes > 0);
    QCOMPARE(progress.nodes.load(), result.nodes);
    QCOMPARE(progress.failures.load(), result.failures);
    StopFlag stop{true};
    QVERIFY(!CheckPicture(in, &stop).completed);
  }

  // Maps whose free colours (no given uses them) can be swapped: the count says "two or
  // more" at once, and the check tells whether the swaps are all that differ.
  void apart_from_swaps_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("solutions");
    QTest::addColumn<int>("apart");  // 0: not asked
    QTest::newRow("three touching areas, no givens: only swaps")
        << Lines({"2", "2", "1 2 ", "3 3 "}) << 2 << 1;
    QTest::newRow("a given, the others only swaps") << Lines({"2", "2", "A 2 ", "3 3 "}) << 2 << 1;
    QTest::newRow("two colourings that are not swaps")
        << Lines({"3", "2", "1 2 3 ", "4 4 4 "}) << 2 << 2;
    QTest::newRow("even ring: its two colourings swap the two free colours")
        << Map(7, kEvenRing, 7) << 2 << 1;
    QTest::newRow("three givens: one free colour") << ExampleFile("kicsi.cns") << 2 << 0;
    QTest::newRow("forced: unique") << Lines({"3", "2", "A 1 B ", "C C C "}) << 1 << 0;
    QTest::newRow("none") << ExampleFile("nincs_megoldas.cns") << 0 << 0;
    QTest::newRow("32x32 with two free colours") << ExampleFile("teglafal_32x32.cns") << 2 << 2;
  }

  void apart_from_swaps() {
    QFETCH(QByteArray, text);
    QFETCH(int, solutions);
    QFETCH(int, apart);
    auto p = Puzzle::Read("cns", text);
    QVERIFY(p);
    const CheckResult r = p->Check();
    QVERIFY(r.completed);
    QCOMPARE(r.solutions, solutions);
    QCOMPARE(r.apartFromSwaps, apart);
    if (solutions >= 1) VerifyBoard("cns", text, r.first);
    if (solutions < 2) return;
    VerifyBoard("cns", text, r.second);
    QVERIFY(r.first != r.second);
    if (apart == 1) {
      // The second colouring is the first with colours exchanged one for one.
      QMap<char, char> to, from;
      for (std::size_t i = 0; i < r.first.size(); ++i)
        for (std::size_t k = 0; k < r.first[i].size(); ++k) {
          const char a = r.first[i][k], b = r.second[i][k];
          QVERIFY(to.value(a, b) == b && from.value(b, a) == a);
          to[a] = b;
          from[b] = a;
        }
    }
  }

  // The engine's work is in the result, and what it published while it ran is the same.
  void statistics_and_progress_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("magic1 empty") << "bv1" << Lines({".........", ".........", ".........",
        ".........", ".........", ".........", ".........", ".........", "........."});
    QTest::newRow("magic2 hard") << "bv2" << ExampleFile("nyolcas_nehez.bv2");
    QTest::newRow("map 32x32") << "cns" << ExampleFile("teglafal_32x32.cns");
  }

  void statistics_and_progress() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    auto p = Puzzle::Read(kind, text);
    QVERIFY(p);
    CheckProgress progress;
    const CheckControl control(nullptr, &progress);
    const CheckResult r = p->magic ? CheckMagic(MagicInputFrom(*p->magic, kind == "bv2"), control)
                                   : CheckMap(MapInputFrom(*p->map, false), control);
    QVERIFY(r.completed);
    QVERIFY(r.nodes > 0);
    QCOMPARE(progress.nodes.load(), r.nodes);
    QCOMPARE(progress.failures.load(), r.failures);
  }

  void tool_apart_from_swaps_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("apart");  // empty: no such line
    QTest::newRow("only swaps") << TALVO_FIXTURES "/check/triangle.cns" << "1";
    QTest::newRow("not only swaps") << TALVO_FIXTURES "/check/two_colourings.cns" << "2";
    QTest::newRow("one free colour") << TALVO_EXAMPLES "/kicsi.cns" << "";
  }

  void tool_apart_from_swaps() {
    QFETCH(QString, file);
    QFETCH(QString, apart);
    const SolveToolRun run = RunSolveTool({file, "--check"}, 60000);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.value(0), QString("solutions: 2"));
    if (apart.isEmpty()) {
      QCOMPARE(run.out.value(1), QString("board:"));
      QVERIFY(!run.out.join('\n').contains("apart-from-swaps"));
    } else {
      QCOMPARE(run.out.value(1), "apart-from-swaps: " + apart);
      QCOMPARE(run.out.value(2), QString("board:"));
    }
  }

  // A map whose areas are scattered (one label in many places) that no engine here answers
  // in a few seconds: the limit ends the check as STOP does.
  void tool_timeout() {
    const SolveToolRun run = RunSolveTool(
        {TALVO_FIXTURES "/check/scattered_900_500.cns", "--check", "--timeout", "0.5"}, 60000);
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.out.value(0), QString("solutions: unknown"));
    QVERIFY(!run.out.contains("board:"));
    bool ok = false;
    QVERIFY(run.Value("seconds").toDouble(&ok) >= 0.5);
    QVERIFY(ok);
  }

  void tool_timeout_answered_in_time() {
    const SolveToolRun run =
        RunSolveTool({TALVO_EXAMPLES "/kicsi.cns", "--check", "--timeout", "60"}, 60000);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.value(0), QString("solutions: 2"));
  }

  void tool_timeout_refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("zero") << QStringList{"--check", "--timeout", "0"};
    QTest::newRow("negative") << QStringList{"--check", "--timeout", "-1"};
    QTest::newRow("not a number") << QStringList{"--check", "--timeout", "abc"};
    QTest::newRow("trailing text") << QStringList{"--check", "--timeout", "2s"};
    QTest::newRow("missing value") << QStringList{"--check", "--timeout"};
    QTest::newRow("without --check") << QStringList{"--timeout", "5"};
  }

  void tool_timeout_refused() {
    QFETCH(QStringList, args);
    const SolveToolRun run = RunSolveTool(QStringList{TALVO_EXAMPLES "/kicsi.cns"} + args, 60000);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("usage"));
  }

private:
  // The solution's own digit in the first empty cell: a right move.
  static QList<int> FirstFreeCellMove(const Puzzle& p) {
    const CheckResult solved = p.Check();
    for (int r = 1; r <= 9; ++r)
      for (int c = 1; c <= 9; ++c)
        if (p.magic->Cell(r, c) == 0) return {r, c, solved.first[r - 1][c - 1] - '0'};
    return {};
  }
};

QTEST_GUILESS_MAIN(TestCheck)
#include "test_check.moc"
