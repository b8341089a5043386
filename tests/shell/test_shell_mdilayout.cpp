// The arithmetic of window placement, Cascade and Tile.

#include <QtTest>

#include "MdiLayout.h"

using talvo::mdi::Cascade;
using talvo::mdi::NextPlacement;
using talvo::mdi::Tile;

class TestShellMdiLayout : public QObject {
  Q_OBJECT

private slots:
  void nextPlacement_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("taken");
    QTest::newRow("first") << 0 << QSize(439, 373) << QSize(1280, 900) << QPoint(0, 0) << 0;
    QTest::newRow("third") << 2 << QSize(439, 373) << QSize(1280, 900) << QPoint(48, 48) << 2;
    // 373 + 21 * 24 = 877 still fits 900; the step after it does not.
    QTest::newRow("last that fits") << 21 << QSize(439, 373) << QSize(1280, 900)
                                    << QPoint(504, 504) << 21;
    QTest::newRow("starts over") << 22 << QSize(439, 373) << QSize(1280, 900) << QPoint(0, 0)
                                 << 0;
    QTest::newRow("exactly fitting") << 1 << QSize(400, 300) << QSize(400, 300) << QPoint(0, 0)
                                     << 0;
    // Larger than the workspace: down to its middle (216 / 2 = 108, four steps).
    QTest::newRow("too large, steps") << 4 << QSize(439, 373) << QSize(435, 216)
                                      << QPoint(96, 96) << 4;
    QTest::newRow("too large, over") << 5 << QSize(439, 373) << QSize(435, 216) << QPoint(0, 0)
                                     << 0;
  }
  void nextPlacement() {
    QFETCH(int, step);
    QFETCH(QSize, window);
    QFETCH(QSize, area);
    QFETCH(QPoint, position);
    QFETCH(int, taken);
    const talvo::mdi::Placement p = NextPlacement(step, window, area, 24);
    QCOMPARE(p.position, position);
    QCOMPARE(p.step, taken);
  }

  void cascade_data() {
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QList<QRect>>("places");
    const QSize magic(439, 373), picture(484, 415);
    QTest::newRow("own sizes kept")
        << QList<QSize>{magic, picture, magic} << QSize(1280, 900)
        << QList<QRect>{{0, 0, 439, 373}, {24, 24, 484, 415}, {48, 48, 439, 373}};
    // Three steps leave 600 - 48 = 552 x 352: the largest size that fits them.
    QTest::newRow("shrunk to fit the steps")
        << QList<QSize>{magic, picture, magic} << QSize(600, 400)
        << QList<QRect>{{0, 0, 439, 352}, {24, 24, 484, 352}, {48, 48, 439, 352}};
    // A 160 x 100 minimum in 200 x 150: the steps 0 and 24 fit, at 48 only 152 x 102
    // would be left.
    QTest::newRow("steps start over")
        << QList<QSize>{magic, magic, magic} << QSize(200, 150)
        << QList<QRect>{{0, 0, 176, 126}, {24, 24, 176, 126}, {0, 0, 176, 126}};
  }
  void cascade() {
    QFETCH(QList<QSize>, sizes);
    QFETCH(QSize, area);
    QFETCH(QList<QRect>, places);
    QCOMPARE(Cascade(sizes, area, 24, QSize(160, 100)), places);
  }

  void tile_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QList<QRect>>("places");
    QTest::newRow("one") << 1 << QSize(700, 430) << QSize(100, 50)
                         << QList<QRect>{{0, 0, 700, 430}};
    QTest::newRow("three strips")
        << 3 << QSize(700, 430) << QSize(100, 50)
        << QList<QRect>{{0, 0, 700, 143}, {0, 143, 700, 143}, {0, 286, 700, 144}};
    QTest::newRow("four: two rows of two")
        << 4 << QSize(700, 430) << QSize(100, 50)
        << QList<QRect>{{0, 0, 350, 215}, {350, 0, 350, 215}, {0, 215, 350, 215},
                        {350, 215, 350, 215}};
    QTest::newRow("five: the last row shares its width")
        << 5 << QSize(600, 400) << QSize(100, 50)
        << QList<QRect>{{0, 0, 200, 200}, {200, 0, 200, 200}, {400, 0, 200, 200},
                        {0, 200, 300, 200}, {300, 200, 300, 200}};
    QTest::newRow("below the minimum: past the workspace")
        << 3 << QSize(300, 120) << QSize(100, 60)
        << QList<QRect>{{0, 0, 300, 60}, {0, 60, 300, 60}, {0, 120, 300, 60}};
  }
  void tile() {
    QFETCH(int, count);
    QFETCH(QSize, area);
    QFETCH(QSize, minimum);
    QFETCH(QList<QRect>, places);
    QCOMPARE(Tile(count, area, minimum), places);
  }

  // Eight windows on a large workspace: three rows, every cell a third of each side.
  void tileEight() {
    const QList<QRect> places = Tile(8, QSize(1280, 930), QSize(259, 72));
    QCOMPARE(places.size(), 8);
    QRegion covered;
    for (const QRect& r : places) {
      QVERIFY(r.width() >= 1280 / 3 && r.height() >= 930 / 3);
      QVERIFY(!covered.intersects(r));
      covered += r;
    }
    QCOMPARE(covered, QRegion(0, 0, 1280, 930));
  }
};

QTEST_MAIN(TestShellMdiLayout)
#include "test_shell_mdilayout.moc"
