// The magic-square picture after a run of changes is the picture a fresh window paints of
// the same board, pixel for pixel, at every board size, at scale 1 and 2 (this test runs
// once at each), on the image and on the screen, also when a line crosses the digits; and
// it shows each cell's digit in its colour. With TALVO_SHOT_DIR set, every picture compared
// is also saved there as a PNG (KeepShot).

#include <QtTest>

#include "Ch_Buv01.h"
#include "Ch_buv02.h"
#include "PictureSteps.h"
#include "ScreenPixels.h"
#include "ScriptedDialogs.h"
#include "TestScale.h"

namespace {

// A magic square 1 with a line more through each row's digits: no changed cell can be
// painted by itself.
class CrossedMagic1 : public TBuvosNegyzet01CHild {
protected:
  void PaintRegionLines(QPainter& p, int w, int h) const override {
    TBuvosNegyzet01CHild::PaintRegionLines(p, w, h);
    for (int row = 0; row < 9; ++row)
      LineTo(p, 2, (2 * row + 1) * h / 18, w - 2, (2 * row + 1) * h / 18);
  }
};

// The sample's window after `steps` steps of a search, made before its first picture, so
// that picture is painted whole.
std::unique_ptr<TBuvosNegyzetCHild> OpenSample(const QString& name, QSize size,
                                               bool crossed = false, long steps = 0) {
  std::unique_ptr<TBuvosNegyzetCHild> w;
  if (crossed)
    w = std::make_unique<CrossedMagic1>();
  else if (name.endsWith(QLatin1String(".bv1")))
    w = std::make_unique<TBuvosNegyzet01CHild>();
  else
    w = std::make_unique<TBuvosNegyzet02CHild>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->resize(size);
  w->SetCaption(QStringLiteral(TALVO_EXAMPLES "/") + name);
  w->LoadPuzzle();
  if (steps > 0) SearchTo(w->Core(), steps);
  w->show();
  Flush();
  return w;
}

// The widget's pixels as the screen shows them.
QImage OnScreen(TBuvosNegyzetCHild& w) {
  return w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What each cell shows against the picture of the empty board, row by row: "g" a green
// (entry) digit, "k" a black (given) one, "." nothing but what the empty board shows. A
// digit stands in the cell's share of the picture, a whole share of its width and height.
QStringList CellsShown(const QImage& picture, const QImage& empty, int n) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  const QImage none = empty.convertToFormat(QImage::Format_RGB32);
  const int dpr = qRound(picture.devicePixelRatio());
  const int cw = img.width() / dpr / n * dpr, ch = img.height() / dpr / n * dpr;
  auto end = [n](int i, int share, int all) { return i == n - 1 ? all : (i + 1) * share; };
  QStringList rows;
  for (int r = 0; r < n; ++r) {
    QString row;
    for (int c = 0; c < n; ++c) {
      bool differs = false, green = false;
      for (int y = r * ch; y < end(r, ch, img.height()); ++y)
        for (int x = c * cw; x < end(c, cw, img.width()); ++x) {
          const QColor p = img.pixelColor(x, y);
          if (p == none.pixelColor(x, y)) continue;
          differs = true;
          green = green || p.green() > p.red() + 60;
        }
      row += green ? QLatin1Char('g') : differs ? QLatin1Char('k') : QLatin1Char('.');
    }
    rows << row;
  }
  return rows;
}

// The same from the board: entries, givens, empty cells.
QStringList CellsHeld(const talvo::magic::MagicCore& core) {
  QStringList rows;
  for (int r = 1; r <= core.Size(); ++r) {
    QString row;
    for (int c = 1; c <= core.Size(); ++c) {
      const uint8_t v = core.Cell(r, c);
      row += talvo::magic::IsEntry(v) ? QLatin1Char('g') : v ? QLatin1Char('k') : QLatin1Char('.');
    }
    rows << row;
  }
  return rows;
}

}  // namespace

class TestMagicPicture : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void changedBoardPaintsAsFresh_data() {
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<long>("steps");
    QTest::addColumn<bool>("crossed");
    const QList<QSize> sizes = {{170, 130}, {300, 260}, {431, 345}, {560, 520},
                                {760, 700}, {1100, 980}, {1500, 1180}};
    for (const char* sample : {"konnyu.bv1", "nehez.bv1", "otos.bv2", "hatos.bv2", "hetes.bv2",
                               "nyolcas_nehez.bv2"})
      for (const QSize& s : sizes)
        QTest::addRow("%s %dx%d", sample, s.width(), s.height())
            << QString::fromLatin1(sample) << s << 300L << false;
    for (const QSize& s : {QSize(760, 700), QSize(1500, 1180)})
      QTest::addRow("line through digits %dx%d", s.width(), s.height())
          << QStringLiteral("nehez.bv1") << s << 300L << true;
  }
  // The window first shows the givens, then every state of a search in turn; the last
  // picture is compared with a fresh window's of the same board.
  void changedBoardPaintsAsFresh() {
    QFETCH(QString, sample);
    QFETCH(QSize, size);
    QFETCH(long, steps);
    QFETCH(bool, crossed);
    talvo::ScriptedDialogService dialogs;
    auto w = OpenSample(sample, size, crossed);
    KeepShot(OnScreen(*w), sample, size, crossed ? "crossed_givens" : "givens");
    for (long s = 1; s <= steps; s += 37) {
      SearchTo(w->Core(), s);
      w->DrawBoard();
      Flush();
    }
    SearchTo(w->Core(), steps);
    w->DrawBoard();
    Flush();
    const QImage changed = OnScreen(*w);
    const QImage changedScreen = ScreenPixels(*w->Image1);

    auto fresh = OpenSample(sample, size, crossed, steps);
    const QImage reference = OnScreen(*fresh);
    KeepShot(reference, sample, size, crossed ? "crossed_search" : "search");

    // Every digit is there in its colour, and no cell shows one it does not hold.
    auto empty = OpenSample(sample, size, crossed);
    for (int r = 1; r <= empty->Core().Size(); ++r)
      for (int c = 1; c <= empty->Core().Size(); ++c) empty->Core().ClearCell(r, c);
    empty->DrawBoard();
    QCOMPARE(CellsShown(fresh->RenderBoard(), empty->RenderBoard(), fresh->Core().Size()),
             CellsHeld(fresh->Core()));
    QCOMPARE(changed.size(), reference.size());
    QVERIFY(changed == reference);
    const QImage referenceScreen = ScreenPixels(*fresh->Image1);
    QVERIFY(!referenceScreen.isNull());
    QCOMPARE(changedScreen.size(), referenceScreen.size());
    QVERIFY(changedScreen == referenceScreen);
    QVERIFY(w->RenderBoard().convertToFormat(QImage::Format_RGB32) ==
            fresh->RenderBoard().convertToFormat(QImage::Format_RGB32));
  }
};

int main(int argc, char** argv) { return RunAtTestScale<TestMagicPicture>(argc, argv); }

#include "test_magic_picture.moc"
