// The four-colour map without a window: reader, areas, walls, writer and search.

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessKinds.h"
#include "NegySzinMap.h"
#include "NegySzinMapTestPeer.h"
#include "TextReader.h"

using namespace talvo::fourcolour;
using Peer = TNegySzinMapTestPeer;

namespace {

talvo::ReadOutcome Read(TNegySzinMap& map, const std::string& bytes) {
  talvo::TextReader in(bytes);
  return map.Read(in);
}

std::string Written(TNegySzinMap& map) {
  std::string bytes;
  if (!map.Write(bytes)) qFatal("test map not written");
  return bytes;
}

// A map file from rows of space-separated labels (each label gets its trailing space).
std::string MapFile(const std::vector<std::string>& rows) {
  int cols = 0;
  for (char ch : rows.at(0) + " ")
    if (ch == ' ') ++cols;
  std::string out = std::to_string(cols) + "\r\n" + std::to_string(rows.size()) + "\r\n";
  for (const std::string& row : rows) out += row + " \r\n";
  return out;
}

std::unique_ptr<TNegySzinMap> Load(const std::vector<std::string>& rows) {
  auto map = std::make_unique<TNegySzinMap>();
  if (Read(*map, MapFile(rows)) != talvo::ReadOutcome::Loaded) qFatal("test map rejected");
  return map;
}

std::string Label(const TNegySzinMap& m, int col, int row) { return m.Cell(col, row).Area.Text(); }

// Every row's labels joined by spaces, the way the map file holds them.
std::vector<std::string> Labels(const TNegySzinMap& m) {
  std::vector<std::string> out;
  for (int r = 1; r <= m.MapRows(); ++r) {
    std::string line;
    for (int c = 1; c <= m.MapCols(); ++c) line += (c > 1 ? " " : "") + Label(m, c, r);
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> Board(const TNegySzinMap& m) {
  return m.BoardLines();
}

QStringList Q(const std::vector<std::string>& lines) {
  QStringList out;
  for (const auto& l : lines) out << QString::fromStdString(l);
  return out;
}

class CountingHook : public talvo::StepHook {
public:
  explicit CountingHook(bool& stop, long stopAt = 0) : stop_(stop), stopAt_(stopAt) {}
  void Step() override {
    ++steps;
    if (stopAt_ > 0 && steps >= stopAt_) stop_ = true;
  }
  long steps = 0;

private:
  bool& stop_;
  long stopAt_;
};

// Closes every wall of every cell, so each cell is an area of its own.
void WallEverything(TNegySzinMap& m) {
  for (int r = 1; r <= m.MapRows(); ++r)
    for (int c = 1; c <= m.MapCols(); ++c) {
      TMapCell& cell = Peer::Cell(m, c, r);
      cell.WallLeft = cell.WallRight = cell.WallTop = cell.WallBottom = true;
    }
}

}  // namespace

class TestFourColourCore : public QObject {
  Q_OBJECT
private slots:
  void reader_data();
  void reader();
  void readerRejectKeepsMap();
  void readerLabelsAndGivenTests();
  void parseMapRowSpaces();
  void colourAllowedIgnoresWallsAndCorners();
  void splitAreaColoursTogether();
  void blankMapColoursAsOneArea();
  void rebuildAreasNumbering();
  void rebuildAreasPast999();
  void floodAreaByNumber_data();
  void floodAreaByNumber();
  void deriveWalls();
  void wallTriangles_data();
  void wallTriangles();
  void wallToggleTwiceAndOuterEdge();
  void floodColourInEditMode();
  void largeRegionFills();
  void writer();
  void search_data();
  void search();
  void loadFileFolderIsNotOpenable();
  void headlessExamples_data();
  void headlessExamples();
};

void TestFourColourCore::reader_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("result");
  QTest::addColumn<QStringList>("labels");  // expected labels when accepted

  const int ok = int(talvo::ReadOutcome::Loaded), size = int(talvo::ReadOutcome::DataSize),
            structure = int(talvo::ReadOutcome::Structure);
  QTest::newRow("plain") << QByteArray("3\r\n2\r\n1 1 A \r\n2 2 A \r\n") << ok
                         << QStringList{"1 1 A", "2 2 A"};
  QTest::newRow("fewer labels") << QByteArray("3\r\n1\r\n1 2\r\n") << ok << QStringList{"1 2 "};
  QTest::newRow("more labels") << QByteArray("2\r\n1\r\n1 2 3 4 \r\n") << ok
                               << QStringList{"1 2"};
  QTest::newRow("empty row line") << QByteArray("2\r\n2\r\n1 1 \r\n\r\n") << ok
                                  << QStringList{"1 1", " "};
  QTest::newRow("label 1000 cut") << QByteArray("2\r\n1\r\n1000 100 \r\n") << ok
                                  << QStringList{"100 100"};
  QTest::newRow("last line without line end") << QByteArray("1\r\n1\r\n7 ") << ok
                                              << QStringList{"7"};
  QTest::newRow("ctrl-z after last row") << QByteArray("1\r\n1\r\n7 \r\n\x1a junk") << ok
                                         << QStringList{"7"};
  QTest::newRow("text after the numbers") << QByteArray("  1 x\r\n\r\n 1 y\r\n7 \r\n") << ok
                                          << QStringList{"7"};
  QTest::newRow("lone LF is text") << QByteArray("2\r\n1\r\n1\n2 3 \r\n") << ok
                                   << QStringList{"1\n2 3"};

  QTest::newRow("empty line after last row") << QByteArray("1\r\n1\r\n7 \r\n\r\n") << size
                                             << QStringList();
  QTest::newRow("text after last row") << QByteArray("1\r\n1\r\n7 \r\nx") << size
                                       << QStringList();
  QTest::newRow("row line missing") << QByteArray("1\r\n2\r\n7 \r\n") << size << QStringList();
  QTest::newRow("33 columns") << QByteArray("33\r\n1\r\n1 \r\n") << size << QStringList();
  QTest::newRow("0 rows") << QByteArray("1\r\n0\r\n") << size << QStringList();
  QTest::newRow("negative columns") << QByteArray("-1\r\n1\r\n1 \r\n") << size << QStringList();
  QTest::newRow("empty file") << QByteArray("") << size << QStringList();
  QTest::newRow("LF-only lines") << QByteArray("2\n1\n1 1 \n") << size << QStringList();
  QTest::newRow("x as first line") << QByteArray("x\r\n1\r\n1 \r\n") << structure
                                   << QStringList();
  QTest::newRow("second line no number") << QByteArray("1\r\n1a\r\n1 \r\n") << structure
                                         << QStringList();
  QTest::newRow("number too big") << QByteArray("99999999999\r\n1\r\n1 \r\n") << structure
                                  << QStringList();
}

void TestFourColourCore::reader() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, result);
  QFETCH(QStringList, labels);
  TNegySzinMap map;
  QCOMPARE(int(Read(map, bytes.toStdString())), result);
  if (result != int(talvo::ReadOutcome::Loaded)) return;
  QCOMPARE(Q(Labels(map)), labels);
  // Loading leaves no wall set and the ring blank.
  for (int r = 0; r < kGridSize; ++r)
    for (int c = 0; c < kGridSize; ++c) {
      const TMapCell& cell = map.Cell(c, r);
      QVERIFY(!cell.WallLeft && !cell.WallRight && !cell.WallTop && !cell.WallBottom);
      if (!map.Inside(c, r)) QVERIFY(cell.Area.Empty() && cell.Colour == 0);
    }
}

void TestFourColourCore::readerRejectKeepsMap() {
  auto map = Load({"1 A", "2 2"});
  QCOMPARE(int(Read(*map, "40\r\n1\r\n1 \r\n")), int(talvo::ReadOutcome::DataSize));
  QCOMPARE(int(Read(*map, "2\r\n2\r\n1 1 \r\n")), int(talvo::ReadOutcome::DataSize));
  QCOMPARE(map->MapCols(), 2);
  QCOMPARE(map->MapRows(), 2);
  QCOMPARE(Q(Labels(*map)), (QStringList{"1 A", "2 2"}));
  QCOMPARE(map->Cell(2, 1).Colour, uint8_t(1));
  QCOMPARE(QString::fromUtf8(talvo::ReadOutcomeDetail(talvo::ReadOutcome::DataSize)),
           QString::fromUtf8("Hiba: Hibás adatméret!"));
  QCOMPARE(QString::fromUtf8(talvo::ReadOutcomeDetail(talvo::ReadOutcome::Structure)),
           QString::fromUtf8("Hiba: Hibás szerkezet!"));
}

void TestFourColourCore::readerLabelsAndGivenTests() {
  // Reader: first character upper-cased; menus: uppercase A..D; Restart: exactly A..D.
  auto map = Load({"a A7 A b C d Dx 5"});
  const int expect[8] = {1, 1, 1, 2, 3, 4, 4, 0};
  for (int c = 1; c <= 8; ++c) QCOMPARE(int(map->Cell(c, 1).Colour), expect[c - 1]);
  QVERIFY(!map->Cell(1, 1).Area.IsLetterLabel());
  QVERIFY(map->Cell(2, 1).Area.IsLetterLabel());
  QVERIFY(map->Cell(7, 1).Area.IsLetterLabel());
  QVERIFY(!map->Cell(8, 1).Area.IsLetterLabel());
  map->Restart();
  QCOMPARE(Q(Board(*map)), QStringList{"..1.3..."});
  // Labels are case-sensitive: "a" and "A" are different areas.
  QVERIFY(!(map->Cell(1, 1).Area == map->Cell(3, 1).Area));
}

void TestFourColourCore::parseMapRowSpaces() {
  TNegySzinMap map;
  Peer::SetSize(map, 4, 1);
  Peer::ParseMapRow(map, 1, "1  2 3");  // two spaces: an empty label between
  QCOMPARE(Q(Labels(map)), QStringList{"1  2 3"});
  QVERIFY(map.Cell(2, 1).Area.Empty());
  Peer::ParseMapRow(map, 1, "B");
  QCOMPARE(Label(map, 1, 1), std::string("B"));
  QCOMPARE(int(map.Cell(1, 1).Colour), 2);
}

void TestFourColourCore::colourAllowedIgnoresWallsAndCorners() {
  auto map = Load({"1 2", "3 4"});
  map->ColourArea(1, 1, 1, false);
  // Area 4 meets area 1 only at a corner.
  QVERIFY(map->ColourAllowed(2, 2, 1));
  QVERIFY(!map->ColourAllowed(2, 1, 1));
  QVERIFY(!map->ColourAllowed(1, 2, 1));
  QVERIFY(map->ColourAllowed(2, 1, 2));
  // A wall between two touching areas changes nothing.
  Peer::Cell(*map, 1, 1).WallRight = Peer::Cell(*map, 2, 1).WallLeft = true;
  Peer::Cell(*map, 1, 1).WallBottom = Peer::Cell(*map, 1, 2).WallTop = true;
  QVERIFY(!map->ColourAllowed(2, 1, 1));
  QVERIFY(!map->ColourAllowed(1, 2, 1));
  // An area never conflicts with itself.
  QVERIFY(map->ColourAllowed(1, 1, 1));
}

void TestFourColourCore::splitAreaColoursTogether() {
  auto map = Load({"1 2 3", "4 4 1"});
  map->ColourArea(1, 1, 4, false);
  QCOMPARE(Q(Board(*map)), (QStringList{"4..", "..4"}));
  // The far part's neighbour decides too: area 3 lies above the second piece of area 1.
  map->ColourArea(1, 1, 0, false);
  map->ColourArea(3, 1, 2, false);
  QVERIFY(!map->ColourAllowed(1, 1, 2));
  QVERIFY(map->ColourAllowed(1, 1, 3));
}

void TestFourColourCore::blankMapColoursAsOneArea() {
  TNegySzinMap map;
  map.SetSize(3, 2);
  map.StartNew();
  map.ColourArea(2, 2, 3, false);
  QCOMPARE(Q(Board(map)), (QStringList{"333", "333"}));
  QVERIFY(map.AllCellsColoured());
  map.ColourArea(1, 1, 0, false);
  QVERIFY(!map.AllCellsColoured());
}

void TestFourColourCore::rebuildAreasNumbering() {
  TNegySzinMap map;
  map.SetSize(3, 3);
  map.StartNew();
  map.RebuildAreas();
  QCOMPARE(Q(Labels(map)), (QStringList{"1 1 1", "1 1 1", "1 1 1"}));
  // Outer walls closed, inner ones untouched.
  QVERIFY(map.Cell(1, 1).WallTop && map.Cell(1, 1).WallLeft && map.Cell(3, 3).WallRight &&
          map.Cell(3, 3).WallBottom && !map.Cell(1, 1).WallRight && !map.Cell(2, 2).WallTop);

  Peer::Cell(map, 2, 2).Colour = 1;
  map.RebuildAreas();
  QCOMPARE(Q(Labels(map)), (QStringList{"1 1 1", "1 A 1", "1 1 1"}));

  // A wall line splitting off the bottom row, and a walled-in cell on the right.
  Peer::Cell(map, 2, 2).Colour = 0;
  for (int c = 1; c <= 3; ++c)
    Peer::Cell(map, c, 2).WallBottom = Peer::Cell(map, c, 3).WallTop = true;
  Peer::Cell(map, 3, 1).WallLeft = Peer::Cell(map, 2, 1).WallRight = true;
  Peer::Cell(map, 3, 1).WallBottom = Peer::Cell(map, 3, 2).WallTop = true;
  map.RebuildAreas();
  QCOMPARE(Q(Labels(map)), (QStringList{"1 1 2", "1 1 1", "3 3 3"}));

  // Cells of one colour share one letter wherever they are; colours cross walls as labels.
  Peer::Cell(map, 1, 1).Colour = 2;
  Peer::Cell(map, 3, 3).Colour = 2;
  map.RebuildAreas();
  QCOMPARE(Q(Labels(map)), (QStringList{"B 1 2", "1 1 1", "3 3 B"}));
}

void TestFourColourCore::rebuildAreasPast999() {
  TNegySzinMap map;
  map.SetSize(32, 32);
  map.StartNew();
  WallEverything(map);
  map.RebuildAreas();
  QCOMPARE(Label(map, 1, 1), std::string("1"));
  QCOMPARE(Label(map, 7, 32), std::string("999"));  // cell number 31 * 32 + 7
  QCOMPARE(Label(map, 8, 32), std::string("1000"));
  QCOMPARE(Label(map, 32, 32), std::string("1024"));
  // 1000 and 100 stay different areas.
  QVERIFY(!(map.Cell(8, 32).Area == map.Cell(4, 4).Area));
  QCOMPARE(Label(map, 4, 4), std::string("100"));
  QVERIFY(map.HasUnwritableLabel());
  // With one cell fewer numbered, 999 areas still fit.
  for (int c = 8; c <= 32; ++c) Peer::Cell(map, c, 32).Colour = 1;
  map.RebuildAreas();
  QVERIFY(!map.HasUnwritableLabel());
}

void TestFourColourCore::floodAreaByNumber_data() {
  // Cells: "." unlabelled, "#" labelled "9" already; "|" between two cells is a wall.
  // The fill starts at the "*" cell; that cell is labelled only when the fill comes back
  // to it from a neighbour (RebuildAreas labels it before the fill).
  QTest::addColumn<QString>("map");
  QTest::addColumn<QString>("labels");
  QTest::newRow("open row") << "*...." << "55555";
  QTest::newRow("wall stops") << "*.|.." << "55__";
  QTest::newRow("label stops") << ".*#.." << "559__";
  QTest::newRow("wall on the left") << ".|*.#." << "_559_";
  QTest::newRow("walled in") << ".|*|." << "___";
}

void TestFourColourCore::floodAreaByNumber() {
  QFETCH(QString, map);
  QFETCH(QString, labels);
  TNegySzinMap m;
  m.StartNew();
  Peer::SetSize(m, 0, 1);
  int start = 0;
  for (QChar ch : map) {
    if (ch == '|') {
      Peer::Cell(m, m.MapCols(), 1).WallRight = true;  // one flag is enough for a wall
      continue;
    }
    Peer::SetSize(m, m.MapCols() + 1, 1);
    if (ch == '#') Peer::Cell(m, m.MapCols(), 1).Area = TAreaLabel::FromText("9");
    if (ch == '*') start = m.MapCols();
  }
  Peer::FloodArea(m, start, 1, 5);
  QString got;
  for (int c = 1; c <= m.MapCols(); ++c)
    got += m.Cell(c, 1).Area.Empty() ? QString("_") : QString::fromStdString(m.Cell(c, 1).Area.Text());
  QCOMPARE(got, labels);
  QVERIFY(m.Cell(0, 1).Area.Empty() && m.Cell(m.MapCols() + 1, 1).Area.Empty());
  // Labels compare with their text, case and length included.
  if (labels.contains('5')) {
    QVERIFY(m.Cell(labels.indexOf('5') + 1, 1).Area == "5");
    QVERIFY(!(m.Cell(labels.indexOf('5') + 1, 1).Area == "55"));
  }
}

void TestFourColourCore::deriveWalls() {
  auto map = Load({"1 1 2", "3 3 2"});
  Peer::Cell(*map, 1, 1).WallRight = true;  // set by hand between equal labels: kept
  map->DeriveWalls();
  auto walls = [&](int c, int r) {
    const TMapCell& x = map->Cell(c, r);
    return QString("%1%2%3%4")
        .arg(x.WallLeft ? "L" : "-")
        .arg(x.WallRight ? "R" : "-")
        .arg(x.WallTop ? "T" : "-")
        .arg(x.WallBottom ? "B" : "-");
  };
  QCOMPARE(walls(1, 1), QString("LRTB"));
  QCOMPARE(walls(2, 1), QString("-RTB"));
  QCOMPARE(walls(3, 1), QString("LRT-"));
  QCOMPARE(walls(1, 2), QString("L-TB"));
  QCOMPARE(walls(2, 2), QString("-RTB"));
  QCOMPARE(walls(3, 2), QString("LR-B"));
  // A blank cell gets no wall towards the blank ring.
  TNegySzinMap blank;
  blank.SetSize(2, 1);
  blank.StartNew();
  Peer::Cell(blank, 2, 1).Area = TAreaLabel::FromText("1");
  blank.DeriveWalls();
  QVERIFY(!blank.Cell(1, 1).WallLeft && !blank.Cell(1, 1).WallTop && blank.Cell(1, 1).WallRight);
  QVERIFY(blank.Cell(2, 1).WallLeft && blank.Cell(2, 1).WallRight && blank.Cell(2, 1).WallTop);
}

void TestFourColourCore::wallTriangles_data() {
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("dy");
  QTest::addColumn<QString>("side");
  // Cells of 10 pixels; the click lands in cell (2, 2).
  QTest::newRow("dx=dy upper half") << 3 << 3 << "top";
  QTest::newRow("corner point") << 0 << 0 << "top";
  QTest::newRow("dx+dy=W, dy>dx") << 4 << 6 << "left";
  QTest::newRow("dx+dy=W, dy<dx") << 6 << 4 << "top";
  QTest::newRow("dx+dy=W, dy=dx") << 5 << 5 << "top";
  QTest::newRow("dx+dy=W+1, dy>dx") << 5 << 6 << "bottom";
  QTest::newRow("dx+dy=W+1, dy<dx") << 6 << 5 << "right";
  QTest::newRow("dx=dy lower half") << 6 << 6 << "right";
  QTest::newRow("left edge middle") << 0 << 5 << "left";
  QTest::newRow("bottom right") << 9 << 9 << "right";
  QTest::newRow("bottom edge") << 2 << 9 << "bottom";
}

void TestFourColourCore::wallTriangles() {
  QFETCH(int, dx);
  QFETCH(int, dy);
  QFETCH(QString, side);
  TNegySzinMap map;
  map.SetSize(3, 3);
  map.StartNew();
  QVERIFY(map.ToggleWallAt(10 + dx, 10 + dy, 10));
  const TMapCell& c = map.Cell(2, 2);
  QString got;
  int set = 0;
  if (c.WallTop) got = "top", ++set;
  if (c.WallBottom) got = "bottom", ++set;
  if (c.WallLeft) got = "left", ++set;
  if (c.WallRight) got = "right", ++set;
  QCOMPARE(set, 1);
  QCOMPARE(got, side);
  // Both flags of the edge are written alike.
  if (side == "top") QVERIFY(map.Cell(2, 1).WallBottom);
  if (side == "bottom") QVERIFY(map.Cell(2, 3).WallTop);
  if (side == "left") QVERIFY(map.Cell(1, 2).WallRight);
  if (side == "right") QVERIFY(map.Cell(3, 2).WallLeft);
}

void TestFourColourCore::wallToggleTwiceAndOuterEdge() {
  TNegySzinMap map;
  map.SetSize(3, 3);
  map.StartNew();
  map.RebuildAreas();
  // A lone wall segment closes nothing: still one area.
  QVERIFY(map.ToggleWallAt(15, 18, 10));  // bottom of (2, 2)
  map.RebuildAreas();
  QVERIFY(map.Cell(2, 2).WallBottom && map.Cell(2, 3).WallTop);
  QCOMPARE(Q(Labels(map)), (QStringList{"1 1 1", "1 1 1", "1 1 1"}));
  QVERIFY(map.ToggleWallAt(15, 18, 10));
  QVERIFY(!map.Cell(2, 2).WallBottom && !map.Cell(2, 3).WallTop);
  // A neighbour's flag that was set on its own follows the clicked cell's new value.
  Peer::Cell(map, 3, 2).WallLeft = true;
  QVERIFY(map.ToggleWallAt(19, 14, 10));  // right of (2, 2): off -> on
  QVERIFY(map.Cell(2, 2).WallRight && map.Cell(3, 2).WallLeft);
  QVERIFY(map.ToggleWallAt(19, 14, 10));
  QVERIFY(!map.Cell(2, 2).WallRight && !map.Cell(3, 2).WallLeft);
  // The outer edge opens on the click and closes again on the rebuild.
  QVERIFY(map.ToggleWallAt(5, 1, 10));
  QVERIFY(!map.Cell(1, 1).WallTop);
  QVERIFY(map.Cell(1, 0).Area.Empty() && !map.Cell(1, 0).WallBottom);  // the ring stays blank
  map.RebuildAreas();
  QVERIFY(map.Cell(1, 1).WallTop);
  // Off the map: nothing.
  QVERIFY(!map.ToggleWallAt(30, 5, 10));
  QVERIFY(!map.ToggleWallAt(5, 5, 0));

  // Four sides of the middle cell make it an area of its own.
  for (auto [x, y] : {std::pair{15, 11}, {15, 18}, {11, 15}, {18, 15}}) map.ToggleWallAt(x, y, 10);
  map.RebuildAreas();
  QCOMPARE(Q(Labels(map)), (QStringList{"1 1 1", "1 2 1", "1 1 1"}));
}

void TestFourColourCore::floodColourInEditMode() {
  // A given red area next to blank cells with no wall between: the flood crosses labels.
  TNegySzinMap map;
  map.SetSize(4, 1);
  map.StartNew();
  Peer::Cell(map, 1, 1).Colour = 1;
  Peer::Cell(map, 2, 1).Colour = 1;
  map.RebuildAreas();
  QCOMPARE(Q(Labels(map)), QStringList{"A A 1 1"});
  Peer::Cell(map, 3, 1).WallRight = Peer::Cell(map, 4, 1).WallLeft = true;
  map.ColourArea(1, 1, 3, true);
  QCOMPARE(Q(Board(map)), QStringList{"333."});
  // Clearing floods the same way; the letters stay until the next rebuild.
  map.ColourArea(2, 1, 0, true);
  QCOMPARE(Q(Board(map)), QStringList{"...."});
  QCOMPARE(Label(map, 1, 1), std::string("A"));
  // Out of edit mode, a letter area colours by its label only.
  map.ColourArea(1, 1, 2, false);
  QCOMPARE(Q(Board(map)), QStringList{"22.."});
  // A numbered area colours by label in edit mode too.
  map.ColourArea(3, 1, 4, true);
  QCOMPARE(Q(Board(map)), QStringList{"2244"});
}

void TestFourColourCore::largeRegionFills() {
  // One corridor through all 1024 cells: walls between rows, open at alternating ends.
  TNegySzinMap map;
  map.SetSize(32, 32);
  map.StartNew();
  for (int r = 1; r < 32; ++r)
    for (int c = 1; c <= 32; ++c) {
      const bool open = (r % 2 == 1) ? c == 32 : c == 1;
      if (!open) Peer::Cell(map, c, r).WallBottom = Peer::Cell(map, c, r + 1).WallTop = true;
    }
  map.RebuildAreas();
  for (int r = 1; r <= 32; ++r)
    for (int c = 1; c <= 32; ++c) QCOMPARE(Label(map, c, r), std::string("1"));
  Peer::FloodColour(map, 1, 1, 2);
  QVERIFY(map.AllCellsColoured());
  Peer::FloodColour(map, 32, 32, 0);
  QCOMPARE(map.BoardLines()[0], std::string(32, '.'));
  QCOMPARE(map.BoardLines()[31], std::string(32, '.'));
}

void TestFourColourCore::writer() {
  // The example of the file format: right column given red, rows 1 and 2 split by a wall.
  TNegySzinMap map;
  map.SetSize(3, 2);
  map.StartNew();
  Peer::Cell(map, 3, 1).Colour = Peer::Cell(map, 3, 2).Colour = 1;
  for (int c = 1; c <= 2; ++c)
    Peer::Cell(map, c, 1).WallBottom = Peer::Cell(map, c, 2).WallTop = true;
  map.RebuildAreas();
  QCOMPARE(QByteArray::fromStdString(Written(map)),
           QByteArray("3\r\n2\r\n1 1 A \r\n2 2 A \r\n"));
  // What is written reads back to the same labels.
  TNegySzinMap back;
  QCOMPARE(int(Read(back, Written(map))), int(talvo::ReadOutcome::Loaded));
  QCOMPARE(Q(Labels(back)), Q(Labels(map)));
  QCOMPARE(Q(Board(back)), (QStringList{"..1", "..1"}));
}

void TestFourColourCore::search_data() {
  // The map's rows of labels, the cell the search starts at, the placement at which STOP
  // comes (0: never); what is counted, whether the search ended stopped (solved or STOP),
  // and the board afterwards.
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<int>("from");
  QTest::addColumn<long>("stopAt");
  QTest::addColumn<long>("steps");
  QTest::addColumn<bool>("stopped");
  QTest::addColumn<QStringList>("board");
  QTest::newRow("all given: nothing placed, solved")
      << QStringList{"A B", "C D"} << 1 << 0L << 0L << true << QStringList{"12", "34"};
  QTest::newRow("between red and green: blue")
      << QStringList{"A 1 B"} << 1 << 0L << 1L << true << QStringList{"132"};
  // The middle area touches all four colours. Area 1 tries green and blue (red and yellow
  // touch it), area 2 blue and yellow each time; the map goes back to its givens.
  QTest::newRow("no solution") << QStringList{"1 A 2", "D 3 B", "4 C 5"} << 1 << 0L << 6L
                               << false << QStringList{".1.", "4.2", ".3."};
  // "a" is coloured red by the reader next to the given red "A": the givens are not checked.
  QTest::newRow("givens breaking the rule")
      << QStringList{"A a", "A 1"} << 1 << 0L << 1L << true << QStringList{"11", "12"};
  // Area 2 touches green, blue and yellow, so it must be red; area 1 takes red first and
  // has to give it up.
  QTest::newRow("backtracking") << QStringList{"1 2 2 B", "1 D 2 C"} << 1 << 0L << 3L << true
                                << QStringList{"2112", "2413"};
  QTest::newRow("lowest colours in order of the first cell")
      << QStringList{"1 2", "3 4"} << 1 << 0L << 4L << true << QStringList{"12", "21"};
  QTest::newRow("STOP keeps the placements")
      << QStringList{"1 2 2 B", "1 D 2 C"} << 1 << 1L << 1L << true
      << QStringList{"1..2", "14.3"};
  // Area 1 stands in two places; it is coloured at its first cell, both places at once, and
  // its second piece's neighbours count for it.
  QTest::newRow("split area") << QStringList{"1 2 3", "B 4 1"} << 1 << 0L << 4L << true
                              << QStringList{"123", "231"};
  QTest::newRow("from cell 2: the first cell left alone")
      << QStringList{"1 2 3", "A 2 3"} << 2 << 0L << 2L << true << QStringList{".21", "121"};
  QTest::newRow("past the last cell: complete at once")
      << QStringList{"1 2"} << 3 << 0L << 0L << true << QStringList{".."};
}

void TestFourColourCore::search() {
  QFETCH(QStringList, rows);
  QFETCH(int, from);
  QFETCH(long, stopAt);
  QFETCH(long, steps);
  QFETCH(bool, stopped);
  QFETCH(QStringList, board);
  std::vector<std::string> lines;
  for (const QString& r : rows) lines.push_back(r.toStdString());
  auto map = Load(lines);
  bool stop = false;
  CountingHook hook(stop, stopAt);
  if (from == 1)
    map->Search(hook, stop);
  else
    Peer::SolveFrom(*map, from, hook, stop);
  QCOMPARE(hook.steps, steps);
  QCOMPARE(stop, stopped);
  QCOMPARE(Q(Board(*map)), board);
}

void TestFourColourCore::loadFileFolderIsNotOpenable() {
  // A folder is no file: a blank map of the current size, as for a missing file.
  QTemporaryDir dir;
  auto map = Load({"A 1", "2 2"});
  QCOMPARE(int(talvo::LoadPuzzleFile(*map, dir.path().toStdString())),
           int(talvo::ReadOutcome::NoFile));
  QCOMPARE(map->MapCols(), 2);
  QCOMPARE(map->MapRows(), 2);
  QCOMPARE(Q(Labels(*map)), (QStringList{" ", " "}));
  QCOMPARE(Q(Board(*map)), (QStringList{"..", ".."}));
  QCOMPARE(int(talvo::LoadPuzzleFile(*map, dir.filePath("nincs.cns").toStdString())),
           int(talvo::ReadOutcome::NoFile));
}

void TestFourColourCore::headlessExamples_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<bool>("solved");
  QTest::addColumn<long>("steps");
  QTest::addColumn<QStringList>("board");
  QTest::newRow("kicsi") << "kicsi.cns" << true << 19L
                         << QStringList{"224433", "214113", "333123", "114441", "134221"};
  QTest::newRow("nincs megoldas") << "nincs_megoldas.cns" << false << 4L
                                  << QStringList{".....", ".112.", ".4.2.", ".433.", "....."};
  QTest::newRow("teglafal") << "teglafal_32x32.cns" << true << 136L << QStringList();
  QTest::newRow("gyuruk") << "gyuruk_32x32.cns" << true << 28L << QStringList();
}

void TestFourColourCore::headlessExamples() {
  QFETCH(QString, file);
  QFETCH(bool, solved);
  QFETCH(long, steps);
  QFETCH(QStringList, board);
  auto puzzle = talvo::MakeHeadless<TNegySzinMap>();
  QVERIFY(puzzle);
  std::string detail;
  QVERIFY(puzzle->Load((QString(TALVO_EXAMPLES) + "/" + file).toStdString(), detail));
  puzzle->Prepare();
  bool stop = false;
  CountingHook hook(stop);
  puzzle->Search(hook, stop);
  QCOMPARE(puzzle->Redraw(stop), solved);
  QCOMPARE(hook.steps, steps);
  const auto lines = puzzle->BoardLines();
  if (!board.isEmpty()) QCOMPARE(Q(lines), board);
  for (const auto& line : lines)
    for (char ch : line) QVERIFY(solved ? (ch >= '1' && ch <= '4') : (ch == '.' || (ch >= '1' && ch <= '4')));
}

QTEST_APPLESS_MAIN(TestFourColourCore)
#include "test_fourcolour_core.moc"
