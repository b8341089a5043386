// TPelColorStringGrid: the per-cell colour hook and the plain grid around it.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include "PelClrgrid.h"
#include "ScreenPixels.h"
#include "TestScale.h"

namespace {

// A 4 x 3 grid of 20 x 16 cells without fixed cells, drawn into an image.
struct Grid {
  // Each test builds its own instance, so cells, selection and hooks set in one test cannot leak
  // into the next.
  TPelColorStringGrid g;
  Grid() {
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetDefaultColWidth(20);
    g.SetDefaultRowHeight(16);
    g.SetScrollBars(false);
    // A column takes 21 pixels, 20 of cell and 1 of line, and a row 17, so the size comes to 98 x
    // 65. The spare pixels leave a strip beyond the last cell where the grid's own colour can be
    // sampled.
    g.resize(4 * 21 + 4 + 10, 3 * 17 + 4 + 10);
  }
  // Grabs the viewport rather than the whole widget, so a CellRect position is used directly as an
  // image position. At applies no pixel ratio, so the two agree as long as the ratio is 1.
  QImage Draw() { return g.viewport()->grab().toImage(); }
  QPoint Centre(int col, int row) { return g.CellRect(col, row).center(); }
  QColor At(const QImage& img, int col, int row) { return img.pixelColor(Centre(col, row)); }
};

}  // namespace

class TestClrGrid : public QObject {
  Q_OBJECT
private slots:
  void handlerBrushAppliesToOneCell();
  void handlerFontAppliesToOneCell();
  void noHandlerIsPlainGrid();
  void uncoveredCellShowsTheLines_data();
  void uncoveredCellShowsTheLines();
  void selectedCellReachesHandlerWithHighlight();
  void handlerCanHideSelection();
  void selectionPastTheLastColumnReadsBackAsSet();
  void handlerGetsRowBeforeColumn();
  void changedCellRepaintsOnlyItself();
  void paintedCellsReachTheScreen_data();
  void paintedCellsReachTheScreen();
  void scrollingMovesTopLeft();
  void selectCellCanRefuse();
  void contentHandlerDrawsTextCells();
};

void TestClrGrid::handlerBrushAppliesToOneCell() {
  Grid t;
  t.g.SetCell(2, 1, QStringLiteral("7"));
  // The rectangle is left, top, right, bottom, so this selects only column 3 of row 2. It keeps
  // the highlight away from the cells sampled below.
  t.g.SetSelection({3, 2, 3, 2});
  t.g.OnGetCellColor = [](TPelColorStringGrid*, int row, int col, TGridDrawState, QBrush& b,
                          TGridFont&) {
    // The hook leaves other cells' brushes alone, so a colour that carried over from one cell to
    // the next would show up in the neighbours.
    if (row == 1 && (col == 1 || col == 2)) b.setColor(Qt::red);
  };
  QImage img = t.Draw();
  QCOMPARE(t.At(img, 1, 1), QColor(Qt::red));  // an empty cell is filled wholly
  const QRect r = t.g.CellRect(1, 1);
  QCOMPARE(img.pixelColor(r.topLeft()), QColor(Qt::red));
  QCOMPARE(img.pixelColor(r.bottomRight()), QColor(Qt::red));
  // This cell holds a text, so it is sampled one pixel in from the corner, where the glyph does
  // not reach; its centre could hit the digit.
  QCOMPARE(img.pixelColor(t.g.CellRect(2, 1).topLeft() + QPoint(1, 1)), QColor(Qt::red));
  // The neighbours are back on the grid's colour.
  QCOMPARE(t.At(img, 0, 1), t.g.Color());
  QCOMPARE(t.At(img, 1, 0), t.g.Color());
  QCOMPARE(t.At(img, 1, 2), t.g.Color());
  QCOMPARE(t.At(img, 3, 1), t.g.Color());
}

// A cell its own drawing leaves uncovered shows the line colour under it, as the lines
// between the cells do; beyond the cells is the grid's colour.
void TestClrGrid::uncoveredCellShowsTheLines_data() {
  // Three ways to leave a cell uncovered: nothing is drawn by default, the brush is fully
  // transparent (alpha 0), or a pattern covers only part of the pixels.
  QTest::addColumn<bool>("defaultDrawing");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<int>("style");
  QTest::newRow("no default drawing") << false << QColor(Qt::red) << int(Qt::SolidPattern);
  QTest::newRow("transparent brush") << true << QColor(255, 0, 0, 0) << int(Qt::SolidPattern);
  QTest::newRow("pattern brush") << true << QColor(Qt::red) << int(Qt::Dense4Pattern);
}

void TestClrGrid::uncoveredCellShowsTheLines() {
  QFETCH(bool, defaultDrawing);
  QFETCH(QColor, colour);
  QFETCH(int, style);
  Grid t;
  t.g.DefaultDrawing = defaultDrawing;
  t.g.OnGetCellColor = [&](TPelColorStringGrid*, int row, int col, TGridDrawState, QBrush& b,
                           TGridFont&) {
    if (row == 1 && col == 1) {
      b.setColor(colour);
      b.setStyle(Qt::BrushStyle(style));
    }
  };
  const QImage img = t.Draw();
  const QRect cell = t.g.CellRect(1, 1);
  // Sorts every pixel of the cell into line colour or anything else. The conditional picks the
  // counter itself, which is then incremented.
  int lines = 0, others = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      (img.pixelColor(x, y) == t.g.LineColor() ? lines : others) += 1;
  // With the solid style the red must not appear at all, because drawing is off or the brush is
  // transparent. The pattern must leave both kinds of pixel, its own and the lines' between them.
  if (style == Qt::SolidPattern) QCOMPARE(others, 0);
  else QVERIFY(lines > 0 && others > 0);
  QCOMPARE(img.pixelColor(cell.right() + 1, cell.center().y()), t.g.LineColor());
  QCOMPARE(img.pixelColor(cell.center().x(), cell.bottom() + 1), t.g.LineColor());
  // Without default drawing no cell covers its rectangle.
  QCOMPARE(t.At(img, 2, 1), defaultDrawing ? t.g.Color() : t.g.LineColor());
  // One pixel past the last cell is still its line, so the sample is taken three pixels out, where
  // the cells' area has ended.
  const QRect last = t.g.CellRect(3, 2);
  QCOMPARE(img.pixelColor(last.right() + 3, last.bottom() + 3), t.g.Color());
}

void TestClrGrid::handlerFontAppliesToOneCell() {
  Grid t;
  // The count below takes only exact colour matches, so blended edge pixels are lost. A large bold
  // letter has strokes thick enough to leave pixels of the full colour.
  QFont big(QStringLiteral("Arial"));
  big.setPixelSize(14);
  big.setBold(true);
  t.g.setFont(big);
  t.g.SetSelection({3, 2, 3, 2});
  for (int c = 0; c < 3; ++c) t.g.SetCell(c, 0, QStringLiteral("M"));
  t.g.OnGetCellColor = [](TPelColorStringGrid*, int row, int col, TGridDrawState, QBrush&,
                          TGridFont& f) {
    // Only the middle of the three letters is recoloured, so the cells before and after it show
    // whether the font change stays in its cell.
    if (row == 0 && col == 1) f.Color = Qt::blue;
  };
  QImage img = t.Draw();
  auto count = [&](int col, const QColor& c) {
    int n = 0;
    const QRect r = t.g.CellRect(col, 0);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y) == c;
    return n;
  };
  QVERIFY(count(1, QColor(Qt::blue)) > 5);
  QCOMPARE(count(0, QColor(Qt::blue)), 0);
  QCOMPARE(count(2, QColor(Qt::blue)), 0);
  QVERIFY(count(2, QColor(Qt::black)) > 5);  // the next cell has the grid's font again
  QCOMPARE(t.At(img, 1, 1), t.g.Color());    // the background stays
}

void TestClrGrid::noHandlerIsPlainGrid() {
  Grid t;
  t.g.SetSelection({3, 2, 3, 2});
  t.g.SetCell(0, 0, QStringLiteral("5"));
  QImage img = t.Draw();
  // Cells in the grid colour, lines in silver, the selected cell highlighted.
  QCOMPARE(t.At(img, 1, 1), t.g.Color());
  const QRect r = t.g.CellRect(1, 1);
  QCOMPARE(img.pixelColor(r.right() + 1, r.center().y()), t.g.LineColor());
  QCOMPARE(img.pixelColor(r.center().x(), r.bottom() + 1), t.g.LineColor());
  QVERIFY(t.At(img, 3, 2) != t.g.Color());
  // The text is drawn 2 pixels in from the cell's top-left corner.
  const QRect c0 = t.g.CellRect(0, 0);
  // margin starts true and falls at the first inked pixel in the two leftmost columns or two
  // topmost rows. inked is needed as well, or a cell with no text drawn would pass.
  bool inked = false, margin = true;
  for (int y = c0.top(); y <= c0.bottom(); ++y)
    for (int x = c0.left(); x <= c0.right(); ++x) {
      const bool ink = img.pixelColor(x, y) != t.g.Color();
      inked |= ink;
      if (ink && (x < c0.left() + 2 || y < c0.top() + 2)) margin = false;
    }
  QVERIFY(inked);
  QVERIFY(margin);
}

void TestClrGrid::selectedCellReachesHandlerWithHighlight() {
  Grid t;
  // Columns 1 to 2 of rows 0 to 1: the cell at column 2, row 1 is inside, and the one just below
  // it is outside and serves as the plain case.
  t.g.SetSelection({1, 0, 2, 1});
  QColor seenSelected, seenPlain;
  TGridDrawState stateSelected = 0;
  QColor fontSelected;
  t.g.OnGetCellColor = [&](TPelColorStringGrid* s, int row, int col, TGridDrawState st,
                           QBrush& b, TGridFont& f) {
    // A failed QCOMPARE returns only from this lambda; the failure is recorded, but the drawing
    // and the rest of the test go on.
    QCOMPARE(s, &t.g);
    if (row == 1 && col == 2) {
      seenSelected = b.color();
      stateSelected = st;
      fontSelected = f.Color;
    }
    if (row == 2 && col == 2) seenPlain = b.color();
  };
  QImage img = t.Draw();
  QVERIFY(seenSelected != t.g.Color());
  QCOMPARE(seenPlain, t.g.Color());
  QVERIFY(stateSelected & gdSelected);
  QVERIFY(!(stateSelected & gdFixed));
  QVERIFY(fontSelected != QColor(Qt::black));
  // The hook changed nothing, so the highlight brush it was handed must be what ends up on the
  // screen.
  QCOMPARE(t.At(img, 2, 1), seenSelected);
}

void TestClrGrid::handlerCanHideSelection() {
  Grid t;
  t.g.SetSelection({0, 0, 3, 0});
  t.g.OnGetCellColor = [](TPelColorStringGrid*, int row, int col, TGridDrawState, QBrush& b,
                          TGridFont&) {
    // The brush arrives already set to the highlight, so overwriting it here hides the selection
    // for this one cell.
    if (row == 0 && col == 1) b.setColor(Qt::black);
  };
  QImage img = t.Draw();
  QCOMPARE(t.At(img, 1, 0), QColor(Qt::black));
  QVERIFY(t.At(img, 2, 0) != t.g.Color());  // the others still show the selection
  // The cell after the black one must show the highlight again, not the brush the hook left
  // behind.
  QVERIFY(t.At(img, 2, 0) != QColor(Qt::black));
}

void TestClrGrid::selectionPastTheLastColumnReadsBackAsSet() {
  // A row from column 0 to the column count, as the clue grids are given: every cell of
  // the row shows it, and the rectangle is kept as it was set.
  Grid t;
  t.g.SetSelection({0, 1, t.g.ColCount(), 1});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  QCOMPARE(t.g.Selection(), (TGridRect{0, 1, 4, 1}));
  const QImage img = t.Draw();
  for (int c = 0; c < 4; ++c) {
    QVERIFY(t.At(img, c, 1) != t.g.Color());
    QCOMPARE(t.At(img, c, 0), t.g.Color());
  }
}

void TestClrGrid::handlerGetsRowBeforeColumn() {
  Grid t;
  t.g.SetFixedRows(1);
  // Keeps the selection in the scrolling part, below the fixed row.
  t.g.SetSelection({1, 1, 1, 1});
  QList<QPair<int, int>> calls;
  QList<bool> fixed;
  t.g.OnGetCellColor = [&](TPelColorStringGrid*, int row, int col, TGridDrawState st, QBrush&,
                           TGridFont&) {
    calls.append({row, col});
    fixed.append(st & gdFixed);
  };
  t.Draw();
  // One call for each of the 4 x 3 cells, the fixed row included.
  QCOMPARE(calls.size(), 12);
  QVERIFY(calls.contains(qMakePair(2, 3)));  // row 2 of 3, column 3 of 4
  // The grid has no row 3, so this pair could appear only if column and row were passed the other
  // way round.
  QVERIFY(!calls.contains(qMakePair(3, 2)));
  // Only row 0 is fixed, so the flag must be set for its calls and clear for the others.
  for (int i = 0; i < calls.size(); ++i) QCOMPARE(bool(fixed[i]), calls[i].first == 0);
}

void TestClrGrid::changedCellRepaintsOnlyItself() {
  Grid t;
  t.g.SetColCount(100);
  t.g.SetRowCount(100);
  t.g.SetDefaultColWidth(3);
  t.g.SetDefaultRowHeight(3);
  // A cell and its line take 4 pixels, so 100 of them need 400 and all 10,000 cells are in view.
  // The full count expected below depends on that.
  t.g.resize(420, 420);
  t.g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&t.g));
  t.g.viewport()->repaint();
  QCOMPARE(t.g.LastPaintedCells(), 100 * 100);
  t.g.SetCell(50, 50, QStringLiteral("1"));
  t.g.viewport()->repaint(t.g.CellRect(50, 50));
  // An upper bound, not an exact count: a few neighbours may be painted along, but not the whole
  // board.
  QVERIFY(t.g.LastPaintedCells() <= 4);
  // Columns 10 to 12 of rows 10 to 11 are 6 cells; the limit of 12 leaves room for some around
  // them. The repaint is only requested here and arrives with processEvents.
  t.g.InvalidateRect({10, 10, 12, 11});
  QCoreApplication::processEvents();
  QVERIFY(t.g.LastPaintedCells() <= 4 * 3);
}

namespace {

// A cell's look by its letter: black, white, red, or red in a pattern over the lines.
void CellBrush(QChar letter, QBrush& b) {
  // The style is set for every letter because callers reuse one brush; otherwise a solid cell
  // drawn after a 'p' would keep the pattern.
  b.setStyle(letter == QLatin1Char('p') ? Qt::Dense4Pattern : Qt::SolidPattern);
  b.setColor(letter == QLatin1Char('k')   ? QColor(Qt::black)
             : letter == QLatin1Char('w') ? QColor(Qt::white)
                                          : QColor(Qt::red));
}

// The board as plainly drawn: the grid's colour, the cells' area in the lines' colour, and
// each cell's rectangle in its own look, at the screen's pixel ratio.
QImage PlainBoard(TPelColorStringGrid& g, const QStringList& board) {
  const qreal dpr = g.devicePixelRatioF();
  // The image is sized in device pixels, and the ratio set on it next lets the painter go on
  // working in the grid's logical coordinates.
  QImage img(g.viewport()->size() * dpr, QImage::Format_RGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(g.Color());
  QPainter p(&img);
  const QRect last = g.CellRect(g.ColCount() - 1, g.RowCount() - 1);
  // right() is the last pixel inside the cell, so a width of right() + 2 from 0 also takes in the
  // line after it. With 9 columns of 7 pixels, right() is 70 and the width 72, which is 9 x 8.
  p.fillRect(QRect(0, 0, last.right() + 2, last.bottom() + 2), g.LineColor());
  QBrush b;
  for (int r = 0; r < board.size(); ++r)
    for (int c = 0; c < board[r].size(); ++c) {
      CellBrush(board[r][c], b);
      // Painted over the line colour, so the gaps of a pattern brush show the lines, as the grid
      // is expected to do.
      p.fillRect(g.CellRect(c, r), b);
    }
  return img;
}

}  // namespace

void TestClrGrid::paintedCellsReachTheScreen_data() {
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  // The part painted again, in pixels; empty: the cells that changed.
  QTest::addColumn<QRect>("part");
  const QStringList mixed{"kkwwkwkkk", "wwwwwwwww", "kwkwkwkwk", "kkkkkkkkk", "rkkprwkwr"};
  // Nothing differs between the two boards, so no repaint is requested and the first painting
  // itself is compared.
  QTest::newRow("whole board") << mixed << mixed << QRect();
  // Five cells change, in columns 2 to 4 of rows 1, 2 and 4. The rectangle around them also takes
  // in unchanged ones, such as the whole stretch of row 3.
  QTest::newRow("changed cells") << mixed
                                 << QStringList{"kkwwkwkkk", "wwkkwwwww", "kwkrrwkwk",
                                                "kkkkkkkkk", "rkkrrwkwr"}
                                 << QRect();
  QTest::newRow("pattern among solid cells")
      << mixed
      << QStringList{"kkwwkwkkk", "wwwpwwwww", "pkkwkwkwp", "kkkkkkkkk", "rkkrrwkwr"}
      << QRect();
  QTest::newRow("part across cells and lines")
      << mixed
      << QStringList{"wwkkwkwww", "kkkkkkkkk", "wkwkwkwkw", "wwwwwwwww", "kwwkkkwkk"}
      << QRect(9, 5, 37, 13);
}

// What the paint events leave for the screen, whole or in part, is the board's cells and
// lines as plainly drawn, at any pixel ratio.
void TestClrGrid::paintedCellsReachTheScreen() {
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  QFETCH(QRect, part);
  Grid t;
  t.g.SetColCount(9);
  t.g.SetRowCount(5);
  t.g.SetDefaultColWidth(7);
  t.g.SetDefaultRowHeight(5);
  t.g.resize(9 * 8 + 4 + 9, 5 * 6 + 4 + 7);
  QStringList board = before;
  // The hook reads board by reference, so assigning a new board changes nothing on the screen
  // until cells are painted again.
  t.g.OnGetCellColor = [&](TPelColorStringGrid*, int row, int col, TGridDrawState, QBrush& b,
                           TGridFont&) { CellBrush(board[row][col], b); };
  t.g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&t.g));
  // Lets the first painting finish with the old board; the assignment after it must not come
  // earlier, or there would be no old picture to update.
  QCoreApplication::processEvents();
  board = after;
  QImage expected = PlainBoard(t.g, after);
  if (part.isNull()) {
    // -1 stands for no change found yet. Left and Top need the test for it, as a plain minimum
    // would stay at -1; for Right and Bottom the maximum replaces it by itself.
    TGridRect changed{-1, -1, -1, -1};
    for (int r = 0; r < board.size(); ++r)
      for (int c = 0; c < board[r].size(); ++c)
        if (before[r][c] != after[r][c]) {
          changed.Left = changed.Left < 0 ? c : std::min(changed.Left, c);
          changed.Right = std::max(changed.Right, c);
          changed.Top = changed.Top < 0 ? r : std::min(changed.Top, r);
          changed.Bottom = std::max(changed.Bottom, r);
        }
    if (changed.Left >= 0) t.g.InvalidateRect(changed);
  } else {
    t.g.viewport()->update(part);
    // Outside the part the screen keeps the board as it was.
    expected = PlainBoard(t.g, before);
    // The expected picture is the old board with the new one drawn through a clip, so it changes
    // only inside the part.
    QPainter p(&expected);
    p.setClipRect(part);
    p.drawImage(0, 0, PlainBoard(t.g, after));
  }
  QCoreApplication::processEvents();
  const QImage shown = ScreenPixels(*t.g.viewport());
  QVERIFY(!shown.isNull());
  // Compared before the pixels so that a wrong size is reported as such.
  QCOMPARE(shown.size(), expected.size());
  QVERIFY(shown == expected);
}

void TestClrGrid::scrollingMovesTopLeft() {
  Grid t;
  t.g.SetColCount(50);
  t.g.SetRowCount(50);
  t.g.SetScrollBars(true);
  t.g.resize(200, 150);
  // Counts the notifications: one is expected for each move, whether made by SetTopRow or by the
  // scroll bar.
  int calls = 0;
  t.g.OnTopLeftChanged = [&](TPelColorStringGrid*) { ++calls; };
  t.g.SetTopRow(10);
  QCOMPARE(t.g.TopRow(), 10);
  QCOMPARE(calls, 1);
  // A row scrolled off the top has an empty rectangle, and the new top row starts at pixel 0.
  QVERIFY(t.g.CellRect(0, 9).isEmpty());
  QCOMPARE(t.g.CellRect(0, 10).top(), 0);
  // The bar counts in rows, not pixels, so its value is the top row itself.
  t.g.verticalScrollBar()->setValue(12);
  QCOMPARE(t.g.TopRow(), 12);
  QCOMPARE(calls, 2);
  // Moving the focus cell out of view brings it back into view.
  t.g.SetCurrent(40, 30);
  QVERIFY(!t.g.CellRect(40, 30).isEmpty());
  QVERIFY(t.g.LeftCol() > 0);
  QCOMPARE(t.g.horizontalScrollBar()->value(), t.g.LeftCol());
}

void TestClrGrid::selectCellCanRefuse() {
  Grid t;
  t.g.SetCurrent(1, 1);
  // This hook gets the column before the row, the reverse of the colour hook. It refuses column 3
  // in any row.
  t.g.OnSelectCell = [](TPelColorStringGrid*, int col, int, bool& can) { can = col != 3; };
  t.g.SetCurrent(3, 2);
  QCOMPARE(t.g.Col(), 1);
  t.g.SetCurrent(2, 2);
  QCOMPARE(t.g.Col(), 2);
  QCOMPARE(t.g.Row(), 2);
  // A plain click moves the focus cell and sets the corner from which the shifted click below
  // extends the selection: from column 0, row 1 to column 2, row 2.
  QTest::mouseClick(t.g.viewport(), Qt::LeftButton, Qt::NoModifier, t.Centre(0, 1));
  QCOMPARE(t.g.Col(), 0);
  QCOMPARE(t.g.Row(), 1);
  QTest::mouseClick(t.g.viewport(), Qt::LeftButton, Qt::ShiftModifier, t.Centre(2, 2));
  QCOMPARE(t.g.Selection(), (TGridRect{0, 1, 2, 2}));
}

// The owner's content drawing takes the place of the brush and text of the cells that have
// more than a solid brush; it gets the brush and font the colour hook left, and the text.
void TestClrGrid::contentHandlerDrawsTextCells() {
  Grid t;
  t.g.SetCell(2, 1, QStringLiteral("7"));
  t.g.OnGetCellColor = [](TPelColorStringGrid*, int row, int col, TGridDrawState, QBrush& b,
                          TGridFont& f) {
    if (row == 1 && col >= 1) b.setColor(Qt::red);
    f.Color = Qt::blue;
  };
  QStringList drawn;
  t.g.OnDrawCellContent = [&drawn](TPelColorStringGrid*, int col, int row, const QRect& rect,
                                   const QBrush& brush, const TGridFont& font,
                                   const QString& text, QPainter& p) {
    drawn << QStringLiteral("%1,%2:%3:%4:%5")
                 .arg(col).arg(row).arg(text, brush.color().name(), font.Color.name());
    p.fillRect(rect, Qt::green);
  };
  const QImage img = t.Draw();
  QVERIFY(drawn.contains("2,1:7:#ff0000:#0000ff"));
  if (img.devicePixelRatio() != 1) return;
  QCOMPARE(t.At(img, 2, 1), QColor(Qt::green));
  // The cells of one brush and no text are the grid's own.
  QCOMPARE(drawn.size(), 1);
  QCOMPARE(t.At(img, 1, 1), QColor(Qt::red));
  QCOMPARE(t.At(img, 3, 1), QColor(Qt::red));
  QCOMPARE(t.At(img, 0, 1), t.g.Color());
}

int main(int argc, char** argv) { return RunAtTestScale<TestClrGrid>(argc, argv); }
#include "test_clrgrid.moc"
