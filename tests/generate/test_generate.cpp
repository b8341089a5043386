// The generators: for each kind a table of small seeds and sizes. Every puzzle reads back
// through its kind's reader as the bytes its writer writes, the check finds one solution,
// the same seed gives the same bytes, no given can go (magic squares, maps), and the level
// holds. Then the image path, the line propagation the picture repair runs on, and the tool.

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <random>
#include <sys/stat.h>

#include "CheckAdapters.h"
#include "Childwin.h"
#include "GrLogCore.h"
#include "CheckLevel.h"
#include "MagicStepSolver.h"
#include "MapStepSolver.h"
#include "PictureStepSolver.h"
#include "LineSolver.h"
#include "MagicCore.h"
#include "NegySzinMap.h"
#include "PictureGenerate.h"
#include "PictureImage.h"
#include "PuzzleKinds.h"
#include "TextReader.h"

using talvo::generate::Options;
using talvo::generate::Result;
using talvo::generate::Symmetry;

Q_DECLARE_METATYPE(Symmetry)

namespace {

const talvo::PuzzleKind& KindOf(const char* extension) {
  for (const talvo::PuzzleKind& kind : talvo::PuzzleKinds())
    if (kind.files->extension == QLatin1String(extension)) return kind;
  qFatal("no kind %s", extension);
}

// The bytes through the kind's reader; the core, or nullptr when it refuses them.
std::unique_ptr<talvo::PuzzleCore> ReadBack(const talvo::PuzzleKind& kind, const std::string& bytes) {
  std::unique_ptr<talvo::PuzzleCore> core = kind.makeCore();
  talvo::TextReader reader(bytes);
  if (core->Read(reader) != talvo::ReadOutcome::Loaded) return nullptr;
  return core;
}

int Solutions(const talvo::PuzzleKind& kind, const talvo::PuzzleCore& core) {
  const talvo::check::CheckResult r = kind.makeCheck(core, false)(nullptr);
  return r.completed ? r.solutions : -1;
}

// What every puzzle of every kind must be; the core read back is left in `core`.
void CheckCommon(const talvo::PuzzleKind& kind, const Options& options, const Result& r,
                 std::unique_ptr<talvo::PuzzleCore>& core) {
  QVERIFY2(r.completed, r.error.c_str());
  QVERIFY(r.levelMet);
  core = ReadBack(kind, r.bytes);
  QVERIFY(core);
  std::string again;
  QVERIFY(core->Write(again));
  QCOMPARE(again, r.bytes);
  QCOMPARE(Solutions(kind, *core), 1);
  const Result twice = kind.generator->make(options, nullptr, {});
  QCOMPARE(twice.bytes, r.bytes);
}

std::vector<uint8_t> NoisePicture(int rows, int cols, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> cells(rows * cols);
  for (uint8_t& v : cells) v = gen() % 100 < 55;
  return cells;
}

talvo::check::PictureInput PictureInputOf(const std::vector<uint8_t>& cells, int rows, int cols) {
  talvo::check::PictureInput in;
  in.rows = rows;
  in.cols = cols;
  in.rowClues = talvo::picture::RowRuns(cells, rows, cols);
  in.colClues = talvo::picture::ColumnRuns(cells, rows, cols);
  return in;
}

// The map's areas as the program shows them, except that every connected patch of one
// letter is an area of its own (the file keeps all given areas of a colour under one label).
talvo::check::MapInput AreasByPatch(const talvo::fourcolour::TNegySzinMap& map) {
  const int rows = map.MapRows(), cols = map.MapCols();
  talvo::check::MapInput in;
  in.cols = cols;
  in.cellArea.assign(rows * cols, -1);
  for (int k = 0; k < rows * cols; ++k) {
    if (in.cellArea[k] >= 0) continue;
    const int area = in.areaCount++;
    const auto& label = map.Cell(k % cols + 1, k / cols + 1).Area;
    in.given.push_back(label.IsExactLetter() ? label.Chars[0] - 'A' + 1 : 0);
    in.moves.push_back(0);
    std::vector<int> todo{k};
    in.cellArea[k] = area;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      const int r = at / cols, c = at % cols;
      for (const auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
        const int rr = r + dr, cc = c + dc;
        if (rr < 0 || rr >= rows || cc < 0 || cc >= cols) continue;
        const int next = rr * cols + cc;
        if (in.cellArea[next] < 0 && map.Cell(cc + 1, rr + 1).Area == label) {
          in.cellArea[next] = area;
          todo.push_back(next);
        }
      }
    }
  }
  for (int k = 0; k < rows * cols; ++k) {
    if (k % cols + 1 < cols && in.cellArea[k] != in.cellArea[k + 1])
      in.touching.emplace_back(in.cellArea[k], in.cellArea[k + 1]);
    if (k / cols + 1 < rows && in.cellArea[k] != in.cellArea[k + cols])
      in.touching.emplace_back(in.cellArea[k], in.cellArea[k + cols]);
  }
  return in;
}

Options MapOptions(int rows, int cols, int areas, int level, uint64_t seed) {
  Options o;
  o.rows = rows;
  o.cols = cols;
  o.areas = areas;
  o.level = level;
  o.seed = seed;
  return o;
}

// The level is the step solver's grade (a puzzle with nothing to do counts as level 1).
void CheckGrade(int level, int grade) { QCOMPARE(std::max(1, grade), level); }

struct ToolRun {
  int exitCode = -1;
  QStringList out;
  QString err;
};

ToolRun RunTool(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(TALVO_GENERATE_TOOL), args);
  ToolRun r;
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestGenerate : public QObject {
  Q_OBJECT

private slots:
  void magic_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("level");
    QTest::addColumn<Symmetry>("symmetry");
    QTest::addColumn<qulonglong>("seed");
    QTest::newRow("bv1 Könnyű") << "bv1" << 9 << 1 << Symmetry::None << 1ull;
    QTest::newRow("bv1 Közepes") << "bv1" << 9 << 2 << Symmetry::None << 2ull;
    QTest::newRow("bv1 Nehéz") << "bv1" << 9 << 3 << Symmetry::None << 3ull;
    QTest::newRow("bv1 Nehéz, turned") << "bv1" << 9 << 3 << Symmetry::Rotate << 4ull;
    QTest::newRow("bv1 Közepes, mirrored") << "bv1" << 9 << 2 << Symmetry::Mirror << 5ull;
    QTest::newRow("bv2 5 Könnyű") << "bv2" << 5 << 1 << Symmetry::None << 6ull;
    QTest::newRow("bv2 6 Közepes") << "bv2" << 6 << 2 << Symmetry::None << 7ull;
    QTest::newRow("bv2 7 Nehéz, mirrored") << "bv2" << 7 << 3 << Symmetry::Mirror << 8ull;
    QTest::newRow("bv2 8 Közepes, turned") << "bv2" << 8 << 2 << Symmetry::Rotate << 9ull;
    QTest::newRow("bv2 9 Nehéz") << "bv2" << 9 << 3 << Symmetry::None << 10ull;
    QTest::newRow("bv1 Nagyon nehéz") << "bv1" << 9 << 4 << Symmetry::None << 11ull;
    QTest::newRow("bv1 Ördögi, turned") << "bv1" << 9 << 5 << Symmetry::Rotate << 12ull;
    QTest::newRow("bv2 7 Nagyon nehéz") << "bv2" << 7 << 4 << Symmetry::None << 13ull;
    QTest::newRow("bv2 6 Ördögi") << "bv2" << 6 << 5 << Symmetry::None << 14ull;
  }
  void magic() {
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, level);
    QFETCH(Symmetry, symmetry);
    QFETCH(qulonglong, seed);
    const talvo::PuzzleKind& k = KindOf(kind == "bv1" ? ".bv1" : ".bv2");
    Options o;
    o.size = size;
    o.level = level;
    o.symmetry = symmetry;
    o.seed = seed;
    const Result r = k.generator->make(o, nullptr, {});
    std::unique_ptr<talvo::PuzzleCore> core;
    CheckCommon(k, o, r, core);
    if (QTest::currentTestFailed()) return;
    auto& square = static_cast<talvo::magic::MagicCore&>(*core);
    QCOMPARE(square.Size(), size);
    const bool diagonals = kind == "bv2";
    const talvo::check::MagicInput in = talvo::check::MagicInputFrom(square, diagonals);
    // Below the guessing tier each given is needed for the level's techniques to finish the
    // board; at it, for the one solution.
    talvo::steps::MagicStepOptions within;
    within.maxTier = level;
    const bool guessing = level == k.generator->levels;
    int givens = 0;
    for (int row = 1; row <= size; ++row)
      for (int col = 1; col <= size; ++col) {
        if (in.givens[row][col] == 0) continue;
        ++givens;
        // The cell and its partner under the symmetry: a given there too, and away together
        // they leave two or more solutions.
        int prow = row, pcol = col;
        if (symmetry == Symmetry::Rotate) prow = size + 1 - row, pcol = size + 1 - col;
        if (symmetry == Symmetry::Mirror) pcol = size + 1 - col;
        QVERIFY(in.givens[prow][pcol] != 0);
        talvo::check::MagicInput fewer = in;
        fewer.givens[row][col] = fewer.givens[prow][pcol] = 0;
        if (guessing) QCOMPARE(talvo::check::CheckMagic(fewer).solutions, 2);
        else QVERIFY(!talvo::steps::SolveMagic(fewer, within).solved);
      }
    QCOMPARE(r.givens, givens);
    talvo::steps::MagicStepOptions grading;
    for (const std::string& line : talvo::check::CheckMagic(in).first)
      for (char ch : line) grading.solution.push_back(uint8_t(ch - '0'));
    CheckGrade(level, talvo::steps::SolveMagic(in, grading).grade);
  }

  void map_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("level");
    QTest::addColumn<qulonglong>("seed");
    QTest::newRow("1 x 1, one area") << 1 << 1 << 1 << 1 << 1ull;
    QTest::newRow("3 x 5 Könnyű") << 3 << 5 << 6 << 1 << 2ull;
    QTest::newRow("6 x 6 Közepes") << 6 << 6 << 12 << 2 << 3ull;
    QTest::newRow("16 x 16 Nehéz") << 16 << 16 << 60 << 3 << 1ull;
    QTest::newRow("12 x 12 Közepes") << 12 << 12 << 40 << 2 << 5ull;
    QTest::newRow("4 x 4, a cell an area") << 4 << 4 << 16 << 1 << 6ull;
    // Beside the boards refused above Könnyű (every cell an area), ones that can reach it.
    QTest::newRow("10 x 10, 90 areas, Közepes") << 10 << 10 << 90 << 2 << 1ull;
    QTest::newRow("10 x 10, 100 areas, Könnyű") << 10 << 10 << 100 << 1 << 2ull;
  }
  void map() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, areas);
    QFETCH(int, level);
    QFETCH(qulonglong, seed);
    const talvo::PuzzleKind& k = KindOf(".cns");
    const Options o = MapOptions(rows, cols, areas, level, seed);
    const Result r = k.generator->make(o, nullptr, {});
    std::unique_ptr<talvo::PuzzleCore> core;
    CheckCommon(k, o, r, core);
    if (QTest::currentTestFailed()) return;
    auto& map = static_cast<talvo::fourcolour::TNegySzinMap&>(*core);
    QCOMPARE(map.MapRows(), rows);
    QCOMPARE(map.MapCols(), cols);
    // A save in edit mode writes the same file.
    map.DeriveWalls();
    map.RebuildAreas();
    std::string saved;
    QVERIFY(map.Write(saved));
    QCOMPARE(saved, r.bytes);
    const talvo::check::MapInput in = AreasByPatch(map);
    QCOMPARE(in.areaCount, areas);
    QCOMPARE(talvo::check::CheckMap(in).solutions, 1);
    int givens = 0;
    // Below the guessing tier each given is needed for the level's techniques; at it, for
    // the one colouring.
    talvo::steps::MapStepOptions within;
    within.maxTier = level;
    const bool guessing = level == k.generator->levels;
    for (int a = 0; a < in.areaCount; ++a) {
      if (in.given[a] == 0) continue;
      ++givens;
      talvo::check::MapInput fewer = in;
      fewer.given[a] = 0;
      if (guessing) QCOMPARE(talvo::check::CheckMap(fewer).solutions, 2);
      else QVERIFY(!talvo::steps::SolveMap(fewer, within).solved);
    }
    QCOMPARE(r.givens, givens);
    const talvo::check::CheckResult colouring = talvo::check::CheckMap(in);
    talvo::steps::MapStepOptions grading;
    grading.solution.assign(in.areaCount, 0);
    for (std::size_t c = 0; c < in.cellArea.size(); ++c)
      grading.solution[in.cellArea[c]] = colouring.first[c / cols][c % cols] - '0';
    CheckGrade(level, talvo::steps::SolveMap(in, grading).grade);
  }

  // The bytes a seed gives, as they were before the step solver and the engine's model were
  // made faster for the generator: these must not move.
  void mapBytes_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("level");
    QTest::addColumn<qulonglong>("seed");
    QTest::addColumn<QByteArray>("sha1");
    QTest::newRow("6 x 6 Közepes") << 6 << 6 << 12 << 2 << 1ull << QByteArray("904d72b0155b69d6cd1dd13b0fffce48f6c288f3");
    QTest::newRow("10 x 10 Nehéz") << 10 << 10 << 20 << 3 << 10ull << QByteArray("aea5d7ba50631c3bfec08498230da0f50f2118b8");
    QTest::newRow("12 x 12 Közepes") << 12 << 12 << 40 << 2 << 5ull << QByteArray("d8aeaaf8763e8ef989681c6421d1067520a2aec0");
    QTest::newRow("16 x 16 Nehéz") << 16 << 16 << 60 << 3 << 1ull << QByteArray("720560f6805fe58ea545d1a5fd59ee738a412cb7");
    QTest::newRow("10 x 10, 90 areas, Közepes") << 10 << 10 << 90 << 2 << 1ull << QByteArray("41480f3d6109e632bff74f8eb0e4386c01d5c372");
    QTest::newRow("32 x 32, 280 areas, Közepes") << 32 << 32 << 280 << 2 << 1ull << QByteArray("5431faf1582a684c7dd2e37327647310f5c43252");
    QTest::newRow("32 x 32, 1000 areas, Könnyű") << 32 << 32 << 1000 << 1 << 1ull << QByteArray("dd8d6fa97b961edd93e3b28bb8ac7763cb634c54");
    // No try of 200 meets the level: the nearest, the first try's.
    QTest::newRow("10 x 10, 99 areas, the nearest") << 10 << 10 << 99 << 2 << 1ull << QByteArray("5127c282183b9be6d90d8739712ec728421c94c7");
    QTest::newRow("10 x 10, 90 areas, Nehéz, the nearest") << 10 << 10 << 90 << 3 << 1ull << QByteArray("41480f3d6109e632bff74f8eb0e4386c01d5c372");
  }
  void mapBytes() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, areas);
    QFETCH(int, level);
    QFETCH(qulonglong, seed);
    QFETCH(QByteArray, sha1);
    const Result r = KindOf(".cns").generator->make(MapOptions(rows, cols, areas, level, seed), nullptr, {});
    QVERIFY2(r.completed, r.error.c_str());
    QCOMPARE(QCryptographicHash::hash(QByteArray::fromStdString(r.bytes), QCryptographicHash::Sha1).toHex(), sha1);
  }

  void picture_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("level");
    QTest::addColumn<qulonglong>("seed");
    QTest::newRow("1 x 1") << 1 << 1 << 55 << 1 << 1ull;
    QTest::newRow("5 x 12 line by line") << 5 << 12 << 55 << 1 << 2ull;
    QTest::newRow("15 x 15 sparse") << 15 << 15 << 20 << 2 << 3ull;
    QTest::newRow("20 x 25 dense") << 20 << 25 << 80 << 1 << 4ull;
    QTest::newRow("20 x 20 needs more than lines") << 20 << 20 << 55 << 3 << 5ull;
    QTest::newRow("30 x 30 needs more than lines") << 30 << 30 << 55 << 3 << 8ull;
    QTest::newRow("30 x 30") << 30 << 30 << 55 << 2 << 6ull;
    QTest::newRow("all white") << 4 << 6 << 0 << 1 << 7ull;
  }
  // The black cells made keep near the share asked: the repair towards one solution once
  // drifted sparse pictures to 40 % and more.
  void pictureDensity_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("density");
    QTest::newRow("20 x 20 at 10 %") << 20 << 10;
    QTest::newRow("20 x 20 at 30 %") << 20 << 30;
    QTest::newRow("30 x 30 at 10 %") << 30 << 10;
    QTest::newRow("30 x 30 at 20 %") << 30 << 20;
    QTest::newRow("30 x 30 at 50 %") << 30 << 50;
  }
  void pictureDensity() {
    QFETCH(int, size);
    QFETCH(int, density);
    const talvo::PuzzleKind& k = KindOf(".grl");
    for (qulonglong seed = 1; seed <= 4; ++seed) {
      Options o;
      o.rows = o.cols = size;
      o.density = density;
      o.seed = seed;
      const Result r = k.generator->make(o, nullptr, {});
      QVERIFY2(r.completed, r.error.c_str());
      const int made = r.givens * 100 / (size * size);
      QVERIFY2(made >= density - 2 && made <= density + 5,
               qPrintable(QStringLiteral("seed %1: %2 %").arg(seed).arg(made)));
    }
  }
  void picture() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, density);
    QFETCH(int, level);
    QFETCH(qulonglong, seed);
    const talvo::PuzzleKind& k = KindOf(".grl");
    Options o;
    o.rows = rows;
    o.cols = cols;
    o.density = density;
    o.level = level;
    o.seed = seed;
    const Result r = k.generator->make(o, nullptr, {});
    std::unique_ptr<talvo::PuzzleCore> core;
    CheckCommon(k, o, r, core);
    if (QTest::currentTestFailed()) return;
    const talvo::check::PictureInput in = talvo::check::PictureInputFrom(
        static_cast<const talvo::picture::GrLogPuzzle&>(*core));
    QCOMPARE(in.rows, rows);
    QCOMPARE(in.cols, cols);
    int black = 0;
    for (const auto& clue : in.rowClues)
      for (int n : clue) black += n;
    QCOMPARE(r.givens, black);
    bool failed = true;
    const std::vector<int> open = talvo::check::PictureOpenCells(in, failed);
    QVERIFY(!failed);
    // Line by line for levels 1 and 2, more for 3 and 4.
    QCOMPARE(open.empty(), level <= 2);
    talvo::steps::PictureStepOptions grading;
    for (const std::string& line : talvo::check::CheckPicture(in).first)
      for (char ch : line) grading.solution.push_back(ch == '#');
    CheckGrade(level, talvo::steps::SolvePicture(in, grading).grade);
  }

  // The repair's own line propagation leaves open exactly the cells the engine's does.
  void lineSolver_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 4; ++seed) {
      QTest::addRow("5 x 5 #%u", seed) << 5 << 5 << seed;
      QTest::addRow("8 x 13 #%u", seed) << 8 << 13 << seed;
      QTest::addRow("20 x 20 #%u", seed) << 20 << 20 << seed;
    }
  }
  void lineSolver() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(unsigned, seed);
    const std::vector<uint8_t> cells = NoisePicture(rows, cols, seed);
    const talvo::check::PictureInput in = PictureInputOf(cells, rows, cols);
    talvo::picture::LineBoard lines(rows, cols, in.rowClues, in.colClues);
    QVERIFY(lines.Run());
    bool failed = true;
    QCOMPARE(lines.Open(), talvo::check::PictureOpenCells(in, failed));
    QVERIFY(!failed);
  }

  // A PNG of known cells (3 x 3 pixels a cell, greys on both sides of the threshold) that is
  // already unique becomes exactly those cells.
  void image() {
    const char* const expected[] = {"..####..", ".##..##.", "##....##",
                                    "########", "##....##", "##....##"};
    QString error;
    const QImage image =
        talvo::picture::LoadPictureImage(QStringLiteral(TALVO_FIXTURES "/generate/letter-a.png"), error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    const std::vector<uint8_t> cells = talvo::picture::PictureCells(image, 6, 8, 128);
    QCOMPARE(cells.size(), std::size_t(48));
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 8; ++c) QCOMPARE(cells[r * 8 + c] != 0, expected[r][c] == '#');
    Options o;
    o.rows = 6;
    o.cols = 8;
    o.picture = cells;
    const talvo::PuzzleKind& k = KindOf(".grl");
    const Result r = k.generator->make(o, nullptr, {});
    QVERIFY2(r.completed, r.error.c_str());
    QCOMPARE(r.changed, 0);
    QCOMPARE(QByteArray::fromStdString(r.bytes),
             QByteArray("\r\n6\r\n4 \r\n2 2 \r\n2 2 \r\n8 \r\n2 2 \r\n2 2 \r\n"
                        "8\r\n4 \r\n5 \r\n2 1 \r\n1 1 \r\n1 1 \r\n2 1 \r\n5 \r\n4 \r\n"));
    // A threshold below every grey makes the picture white.
    for (uint8_t v : talvo::picture::PictureCells(image, 6, 8, 0)) QCOMPARE(v, uint8_t(0));
  }

  void refusals_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("areas");
    QTest::newRow("bv2 of 4") << ".bv2" << 4 << 0 << 0;
    QTest::newRow("bv2 of 10") << ".bv2" << 10 << 0 << 0;
    QTest::newRow("map of 33 rows") << ".cns" << 0 << 33 << 5;
    QTest::newRow("map of more areas than cells") << ".cns" << 0 << 3 << 10;
    QTest::newRow("picture of 101 rows") << ".grl" << 0 << 101 << 0;
  }
  void refusals() {
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, rows);
    QFETCH(int, areas);
    Options o;
    o.size = size;
    o.rows = rows;
    o.cols = 3;
    o.areas = areas;
    const Result r = KindOf(kind.toLatin1().constData()).generator->make(o, nullptr, {});
    QVERIFY(!r.completed);
    QVERIFY(!r.error.empty());
    QVERIFY(r.bytes.empty());
  }

  // A raised stop flag ends every generator without a puzzle.
  void stopped() {
    talvo::check::StopFlag stop{true};
    for (const talvo::PuzzleKind& kind : talvo::PuzzleKinds()) {
      Options o;
      o.size = kind.generator->shape.maxSize;
      o.rows = o.cols = 30;
      o.areas = 100;
      o.level = 3;
      const Result r = kind.generator->make(o, &stop, {});
      QVERIFY(!r.completed);
      QVERIFY(r.bytes.empty());
    }
  }

  // The last proof decides: one solution keeps the puzzle; a proof cut short by the stop
  // flag leaves the run stopped, never refused as "not unique"; anything else refuses it.
  void proven_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<int>("solutions");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("error");
    QTest::newRow("unique") << true << true << 1 << true << "";
    QTest::newRow("two") << true << true << 2 << false << "refused";
    QTest::newRow("none") << true << true << 0 << false << "refused";
    QTest::newRow("stopped") << true << false << 0 << false << "";
    QTest::newRow("not read back") << false << true << 1 << false << "refused";
  }
  void proven() {
    QFETCH(bool, loaded);
    QFETCH(bool, completed);
    QFETCH(int, solutions);
    QFETCH(bool, kept);
    QFETCH(QString, error);
    Result r;
    r.bytes = {'x'};
    bool asked = false;
    const bool ok = talvo::generate::Proven(
        r, loaded,
        [&] {
          asked = true;
          talvo::check::CheckResult c;
          c.completed = completed;
          c.solutions = solutions;
          return c;
        },
        "refused");
    QCOMPARE(ok, kept);
    QCOMPARE(asked, loaded);
    QCOMPARE(QString::fromStdString(r.error), error);
    QCOMPARE(r.bytes.empty(), !kept);
    QVERIFY(!r.completed);
  }

  void toolOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no OUT") << QStringList{"bv1"} << "A KIND és az OUT";
    QTest::newRow("an option for OUT") << QStringList{"bv1", "--jobs"} << "A KIND és az OUT";
    QTest::newRow("unknown kind") << QStringList{"grt", "x.grt"} << "Ismeretlen rejtvényfajta: 'grt'";
    QTest::newRow("unknown option") << QStringList{"bv1", "x.bv1", "--colour", "1"} << "Ismeretlen kapcsoló: --colour";
    QTest::newRow("bv2 of 4") << QStringList{"bv2", "x.bv2", "--size", "4"} << "A --size után 5 és 9 közötti";
    QTest::newRow("bv1 of 8") << QStringList{"bv1", "x.bv1", "--size", "8"} << "A --size után";
    QTest::newRow("rows of a square") << QStringList{"bv2", "x.bv2", "--rows", "5"} << "--rows";
    QTest::newRow("areas of a picture") << QStringList{"grl", "x.grl", "--areas", "5"} << "--areas";
    QTest::newRow("level 6") << QStringList{"bv1", "x.bv1", "--level", "6"} << "A --level után 1 és 5 közötti egész szám kell, nem '6'.";
    QTest::newRow("map level 4") << QStringList{"cns", "x.cns", "--level", "4"} << "A --level után 1 és 3 közötti egész szám kell, nem '4'.";
    QTest::newRow("picture level 5") << QStringList{"grl", "x.grl", "--level", "5"} << "A --level után 1 és 4 közötti egész szám kell, nem '5'.";
    QTest::newRow("symmetry") << QStringList{"bv1", "x.bv1", "--symmetry", "spin"} << "--symmetry";
    QTest::newRow("symmetry of a map") << QStringList{"cns", "x.cns", "--symmetry", "none"} << "--symmetry";
    QTest::newRow("density 101") << QStringList{"grl", "x.grl", "--density", "101"} << "--density";
    QTest::newRow("threshold alone") << QStringList{"grl", "x.grl", "--threshold", "9"} << "--threshold";
    QTest::newRow("no image") << QStringList{"grl", "x.grl", "--image", "/nonexistent.png"} << "nem olvasható";
    QTest::newRow("an empty image name") << QStringList{"grl", "x.grl", "--image", ""} << "A --image után érték kell.";
    QTest::newRow("an image that is a folder") << QStringList{"grl", "x.grl", "--image", "."} << "nem olvasható";
    QTest::newRow("areas past the cells") << QStringList{"cns", "x.cns", "--size", "3", "--areas", "10"} << "--areas";
    QTest::newRow("seed") << QStringList{"bv1", "x.bv1", "--seed", "-1"} << "--seed";
    QTest::newRow("count 0") << QStringList{"bv1", "x", "--count", "0"} << "--count";
    QTest::newRow("jobs") << QStringList{"bv1", "x.bv1", "--jobs", "many"} << "--jobs";
    QTest::newRow("value missing") << QStringList{"bv1", "x.bv1", "--seed"} << "A --seed után érték kell.";
    QTest::newRow("value is the next option") << QStringList{"bv1", "x.bv1", "--jobs", "--seed", "1"} << "A --jobs után érték kell.";
    QTest::newRow("timeout missing") << QStringList{"bv1", "x.bv1", "--timeout"} << "A --timeout után érték kell.";
    QTest::newRow("timeout 0") << QStringList{"bv1", "x.bv1", "--timeout", "0"} << "A --timeout után a másodpercek száma";
    QTest::newRow("timeout words") << QStringList{"bv1", "x.bv1", "--timeout", "1s"} << "A --timeout után a másodpercek száma";
    QTest::newRow("the image itself") << QStringList{"grl", TALVO_FIXTURES "/generate/letter-a.png", "--image", TALVO_FIXTURES "/generate/letter-a.png", "--rows", "6", "--cols", "8"} << "azonos a bemenettel";
    QTest::newRow("an existing puzzle of another kind") << QStringList{"bv2", "sudoku.bv1", "--size", "5"} << "nem rejtvényfile";
    QTest::newRow("an output of another kind") << QStringList{"bv1", TALVO_FIXTURES "/generate/letter-a.png"} << "nem rejtvényfile";
  }
  void toolOptions() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // A puzzle of another kind that must stay as it is.
    const QString sudoku = dir.filePath("sudoku.bv1");
    QVERIFY(QFile::copy(QStringLiteral(TALVO_EXAMPLES "/konnyu.bv1"), sudoku));
    const QByteArray before = FileBytes(sudoku);
    const ToolRun r = RunTool(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"sudoku.bv1"});
    QCOMPARE(FileBytes(sudoku), before);
  }

  // Requests no map can meet, refused before any search with the reason as the first line;
  // a level the same board can reach is made as before.
  void toolRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    const QString oneRow = QString::fromUtf8(
        "talvo-generate: Egy sorból vagy egy oszlopból álló térképen minden terület legfeljebb két "
        "másikkal szomszédos, így mindet meg kell adni: csak Könnyű (1) szintű térkép készülhet, ");
    const QString few = QString::fromUtf8(
        "talvo-generate: Legfeljebb 4 területből egyértelmű színezéssel legfeljebb egy maradhat "
        "színezetlen: csak Könnyű (1) szintű térkép készülhet, ");
    QTest::newRow("one row, Közepes") << QStringList{"cns", "x.cns", "--rows", "1", "--cols", "20", "--areas", "5"}
                                      << oneRow + QString::fromUtf8("Közepes (2) nem.");
    QTest::newRow("one column, Nehéz") << QStringList{"cns", "x.cns", "--rows", "32", "--cols", "1", "--areas", "32", "--level", "3"}
                                       << oneRow + QString::fromUtf8("Nehéz (3) nem.");
    QTest::newRow("four areas") << QStringList{"cns", "x.cns", "--areas", "4"} << few + QString::fromUtf8("Közepes (2) nem.");
    QTest::newRow("one area, Nehéz") << QStringList{"cns", "x.cns", "--areas", "1", "--level", "3"}
                                     << few + QString::fromUtf8("Nehéz (3) nem.");
    QTest::newRow("two rows of cells") << QStringList{"cns", "x.cns", "--rows", "2", "--cols", "16", "--areas", "32"}
                                       << QString::fromUtf8(
        "talvo-generate: Ha egy 2 soros vagy 2 oszlopos térképen minden cella külön terület, egyiknek "
        "sincs háromnál több szomszédja, és nincs három egymással szomszédos terület: Közepes (2) "
        "szintű térkép nem készülhet.");
    const QString cells = QString::fromUtf8(
        "talvo-generate: Ha minden cella külön terület, egyiknek sincs négynél több szomszédja, és a "
        "szomszédok sakktáblaszerűen váltakoznak: egyértelmű színezésnél mindig van színezetlen "
        "terület, amelynek csak egy színe maradt, így csak Könnyű (1) szintű térkép készülhet, ");
    QTest::newRow("every cell an area, 32 x 32") << QStringList{"cns", "x.cns", "--rows", "32", "--cols", "32", "--areas", "1024"}
                                                << cells + QString::fromUtf8("Közepes (2) nem.");
    QTest::newRow("every cell an area, 10 x 10, Nehéz") << QStringList{"cns", "x.cns", "--areas", "100", "--level", "3"}
                                                       << cells + QString::fromUtf8("Nehéz (3) nem.");
    QTest::newRow("every cell an area, 3 x 7, Közepes") << QStringList{"cns", "x.cns", "--rows", "3", "--cols", "7", "--areas", "21", "--level", "2"}
                                                       << cells + QString::fromUtf8("Közepes (2) nem.");
    QTest::newRow("two rows of cells, Nehéz") << QStringList{"cns", "x.cns", "--rows", "16", "--cols", "2", "--areas", "32", "--level", "3"}
                                             << cells + QString::fromUtf8("Nehéz (3) nem.");
  }
  void toolRefused() {
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const ToolRun r = RunTool(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err.split('\n').first(), line);
    QVERIFY(r.out.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
    // The same board at Könnyű is made.
    const ToolRun easy = RunTool(args + QStringList{"--level", "1", "--seed", "7"});
    QCOMPARE(easy.exitCode, 0);
    QVERIFY(easy.out.contains(QString::fromUtf8("level: 1 Könnyű")));
    QVERIFY(!easy.out.join('\n').contains("note:"));
  }

  // What the refusal of a map with every cell an area rests on: on such a grid any givens
  // that leave one colouring are finished by the easiest tier alone. Givens go one by one in
  // random orders while the colouring stays the only one; at every stage the first tier
  // colours the whole map.
  void fullGridFirstTier_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("3 x 3") << 3 << 3 << 1u;
    QTest::newRow("4 x 9") << 4 << 9 << 2u;
    QTest::newRow("7 x 7") << 7 << 7 << 3u;
    QTest::newRow("10 x 10") << 10 << 10 << 4u;
    QTest::newRow("5 x 16") << 5 << 16 << 5u;
  }
  void fullGridFirstTier() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(unsigned, seed);
    std::mt19937 gen(seed);
    talvo::check::MapInput in;
    in.areaCount = rows * cols;
    in.cols = cols;
    for (int k = 0; k < rows * cols; ++k) {
      in.cellArea.push_back(k);
      if (k % cols + 1 < cols) in.touching.emplace_back(k, k + 1);
      if (k / cols + 1 < rows) in.touching.emplace_back(k, k + cols);
    }
    in.moves.assign(in.areaCount, 0);
    // A random colouring, row by row: of a cell's neighbours only the ones above and on the
    // left are coloured before it.
    std::vector<int> colouring(in.areaCount);
    for (int k = 0; k < in.areaCount; ++k) {
      std::vector<int> free;
      for (int c = 1; c <= 4; ++c)
        if (!(k % cols > 0 && colouring[k - 1] == c) && !(k >= cols && colouring[k - cols] == c))
          free.push_back(c);
      colouring[k] = free[gen() % free.size()];
    }
    std::vector<int> order(in.areaCount);
    for (int k = 0; k < in.areaCount; ++k) order[k] = k;
    talvo::steps::MapStepOptions first;
    first.maxTier = 1;
    int stages = 0;
    for (int pass = 0; pass < 12; ++pass) {
      in.given = colouring;
      std::shuffle(order.begin(), order.end(), gen);
      for (int a : order) {
        in.given[a] = 0;
        if (talvo::check::CheckMap(in).solutions != 1) {
          in.given[a] = colouring[a];
          continue;
        }
        ++stages;
        QVERIFY2(talvo::steps::SolveMap(in, first).solved, qPrintable(QString::number(a)));
      }
    }
    QVERIFY(stages >= 12);
  }

  void toolHelpAndVersion() {
    ToolRun r = RunTool({"--version"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringList{"talvo-generate 1.0.0"});
    r = RunTool({"--help"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.first().startsWith("usage: talvo-generate KIND OUT"));
  }

  // --count N equals N runs one by one with seeds S + i, whatever the number of threads.
  void toolCount() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("maps");
    ToolRun r = RunTool({"cns", folder, "--rows", "6", "--cols", "7", "--areas", "9", "--seed",
                         "40", "--count", "3", "--jobs", "3", "--level", "1"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.size(), 18);
    for (int i = 0; i < 3; ++i) {
      const QString file = QDir(folder).filePath(QString::number(40 + i) + ".cns");
      const QStringList lines = r.out.mid(6 * i, 6);
      QCOMPARE(lines[0], "file: " + file);
      QCOMPARE(lines[1], "seed: " + QString::number(40 + i));
      QCOMPARE(lines[2], QStringLiteral("level: 1 Könnyű"));
      QVERIFY(lines[3].startsWith("givens: "));
      QVERIFY(lines[4].startsWith("nodes: "));
      QVERIFY(lines[5].startsWith("seconds: "));
      const QString alone = dir.filePath(QString::number(i) + ".cns");
      const ToolRun one = RunTool({"cns", alone, "--rows", "6", "--cols", "7", "--areas", "9",
                                   "--seed", QString::number(40 + i), "--jobs", "1", "--level", "1"});
      QCOMPARE(one.exitCode, 0);
      QCOMPARE(one.out.at(0), "file: " + alone);
      QCOMPARE(FileBytes(alone), FileBytes(file));
      QVERIFY(!FileBytes(file).isEmpty());
    }
    // A picture from the image, with its black cells counted.
    const QString grl = dir.filePath("a.grl");
    r = RunTool({"grl", grl, "--rows", "6", "--cols", "8", "--image",
                 TALVO_FIXTURES "/generate/letter-a.png", "--threshold", "128", "--seed", "1"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("black: 28"));
    // 28 of 48 cells, rounded down, on the line after them.
    QCOMPARE(r.out.at(r.out.indexOf("black: 28") + 1), QStringLiteral("density: 58 %"));
    QVERIFY(FileBytes(grl).startsWith("\r\n6\r\n4 \r\n"));
  }

  // An image that is a pipe is refused at once, as every reader refuses one; nothing waits
  // for a writer that never comes.
  void toolImageFifo() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("image.png");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ToolRun r = RunTool({"grl", dir.filePath("a.grl"), "--rows", "6", "--cols", "8",
                               "--image", fifo});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("A kép nem olvasható: ") + fifo), qPrintable(r.err));
    QVERIFY(!QFile::exists(dir.filePath("a.grl")));
  }

  // Past the time limit the puzzle not made is left: its line, exit 3, no file.
  void toolTimeout() {
    QTemporaryDir dir;
    const QString out = dir.filePath("big.grl");
    const ToolRun r = RunTool({"grl", out, "--rows", "100", "--cols", "100", "--density", "40",
                               "--seed", "7", "--timeout", "0.001"});
    QCOMPARE(r.exitCode, 3);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(QString::fromUtf8(
                 "talvo-generate: seed 7: Lejárt az időkorlát (0.001 másodperc); a rejtvény nem "
                 "készült el.")),
             qPrintable(r.err));
    QVERIFY(!QFile::exists(out));
  }

  // An output that cannot be a file says why.
  void toolOutputNoFile() {
    QTemporaryDir dir;
    const ToolRun r = RunTool({"bv1", dir.path(), "--seed", "1"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QString::fromUtf8("A file nem menthető: ") + dir.path() +
                            QString::fromUtf8("\nA név nem közönséges file-t jelöl.")),
             qPrintable(r.err));
  }

  // A seed range gives the same files and the same report (but for the times) with any
  // number of jobs, the workers' answers printed in seed order.
  void toolJobs_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("bv1") << QStringList{"bv1", "--level", "3"};
    QTest::newRow("bv2") << QStringList{"bv2", "--size", "6", "--symmetry", "rotate"};
    QTest::newRow("cns") << QStringList{"cns", "--size", "12", "--areas", "30"};
    QTest::newRow("grl") << QStringList{"grl", "--size", "12", "--level", "3"};
  }
  void toolJobs() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QByteArray firstFiles;
    QStringList firstReport;
    for (const QString& jobs : {"1", "2", "8"}) {
      const QString folder = dir.filePath("jobs" + jobs);
      QStringList run = args;
      run.insert(1, folder);
      run << "--seed" << "90" << "--count" << "9" << "--jobs" << jobs;
      const ToolRun r = RunTool(run);
      QCOMPARE(r.exitCode, 0);
      QStringList report;
      for (const QString& line : r.out)
        if (!line.startsWith("seconds: ")) report << QString(line).replace(folder, "OUT");
      QByteArray files;
      const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
      QCOMPARE(names.size(), 9);
      for (const QString& name : names) files += name.toUtf8() + '\n' + FileBytes(QDir(folder).filePath(name));
      QVERIFY(report.first().endsWith("OUT/90." + args.first()));
      QVERIFY(report.last().startsWith("nodes: ") || report.last().startsWith("note: "));
      if (firstReport.isEmpty()) {
        firstReport = report;
        firstFiles = files;
      } else {
        QCOMPARE(report, firstReport);
        QCOMPARE(files, firstFiles);
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestGenerate)
#include "test_generate.moc"
