// Boards, maps and grids at a scale factor of 2: drawn at the screen's pixel density, so a
// one-pixel line is two device pixels with sharp edges and text has device-pixel detail
// instead of being a 1x picture enlarged.

#include <QMdiSubWindow>
#include <QtTest>

#include "Ch_GrLog.h"
#include "Ch_csnsz.h"
#include "Childwin.h"
#include "Main.h"
#include "MagicWindow.h"
#include "PelClrgrid.h"
#include "ScriptedDialogs.h"

namespace {

struct Run {
  int start, length;
};

// The runs of `colour` along device row y, each with flat pixels on both sides (the
// first and the last run may touch the picture's edge).
QList<Run> Runs(const QImage& img, int y, QRgb colour) {
  QList<Run> out;
  for (int x = 0; x < img.width();) {
    if (img.pixel(x, y) != colour) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < img.width() && img.pixel(x, y) == colour) ++x;
    out << Run{start, x - start};
  }
  return out;
}

// A run's edges are sharp when the two pixels beside it on each side are alike: no
// blend from an enlargement.
bool SharpEdges(const QImage& img, int y, const Run& r) {
  const int before = r.start - 1, after = r.start + r.length;
  if (before >= 1 && img.pixel(before, y) != img.pixel(before - 1, y)) return false;
  if (after + 1 < img.width() && img.pixel(after, y) != img.pixel(after + 1, y)) return false;
  return true;
}

// Some 2x2 block at even device coordinates holds two colours: drawn at device resolution.
bool HasDeviceDetail(const QImage& img) {
  for (int y = 0; y + 1 < img.height(); y += 2)
    for (int x = 0; x + 1 < img.width(); x += 2) {
      const QRgb p = img.pixel(x, y);
      if (img.pixel(x + 1, y) != p || img.pixel(x, y + 1) != p || img.pixel(x + 1, y + 1) != p)
        return true;
    }
  return false;
}

void Flush() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// A sample puzzle in a shown frame; its window, or nullptr.
TMDIChild* OpenSample(TMainForm& form, const QString& file) {
  form.resize(900, 700);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return nullptr;
  if (!form.OpenPuzzleFile(QStringLiteral(TALVO_EXAMPLES "/") + file)) return nullptr;
  Flush();
  return form.ActiveChild();
}

}  // namespace

class TestShellHiDpi : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void sharpAtTwice_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("magic 1") << "konnyu.bv1";
    QTest::newRow("magic 2") << "otos.bv2";
    QTest::newRow("four colours") << "kicsi.cns";
    QTest::newRow("picture logic") << "gyemant5.grl";
  }
  void sharpAtTwice() {
    QFETCH(QString, file);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    form.resize(900, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenPuzzleFile(QStringLiteral(TALVO_EXAMPLES "/") + file));
    Flush();
    TMDIChild* w = form.ActiveChild();
    QVERIFY(w);
    QCOMPARE(w->devicePixelRatioF(), 2.0);

    QWidget* lines = nullptr;   // where a one-pixel line is looked for
    QWidget* detail = nullptr;  // where text shows device-pixel detail
    QRgb lineColour = qRgb(0, 0, 0);
    int logicalRow = 0;
    if (auto* magic = qobject_cast<TBuvosNegyzetCHild*>(w)) {
      lines = detail = magic->Image1;
      // Just below the first row line, above the digits of the second row.
      logicalRow = magic->BoardHeight / magic->Core().Size() + 3;
      QImage picture = magic->RenderBoard();
      QCOMPARE(picture.devicePixelRatio(), 2.0);
      QCOMPARE(picture.size(), QSize(magic->BoardWidth, magic->BoardHeight) * 2);
    } else if (auto* map = qobject_cast<TCsakNegySzinCHild*>(w)) {
      lines = map->Image1;
      logicalRow = map->CellHeight / 2;
      QImage picture = map->RenderPicture();
      QCOMPARE(picture.devicePixelRatio(), 2.0);
      QCOMPARE(picture.size(), QSize(map->ImageWidth, map->ImageHeight) * 2);
    } else if (auto* picture = qobject_cast<TGrafilogCHild*>(w)) {
      lines = picture->PelColorStringGrid3->viewport();
      lineColour = picture->PelColorStringGrid3->LineColor().rgb();
      detail = picture->PelColorStringGrid2->viewport();
      logicalRow = picture->PelColorStringGrid3->DefaultRowHeight() / 2;
    }
    QVERIFY(lines);

    const QImage shot = lines->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), lines->size() * 2);
    const int y = logicalRow * 2;
    const QList<Run> runs = Runs(shot, y, lineColour);
    QVERIFY(!runs.isEmpty());
    bool thin = false;
    for (const Run& r : runs) {
      QVERIFY2(r.length % 2 == 0, qPrintable(QStringLiteral("run of %1 at %2").arg(r.length).arg(r.start)));
      QVERIFY(SharpEdges(shot, y, r));
      thin = thin || r.length == 2;
    }
    QVERIFY(thin);  // a one-pixel line is two device pixels
    if (detail) QVERIFY(HasDeviceDetail(detail->grab().toImage()));
  }

  // The keyboard cursor's frame at twice the density: whole logical pixels, so every run of
  // its colour, across and down, starts on an even device pixel and is of even length.
  void cursorSharpAtTwice_data() { sharpAtTwice_data(); }
  void cursorSharpAtTwice() {
    QFETCH(QString, file);
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    TMDIChild* w = OpenSample(form, file);
    QVERIFY(w);
    QWidget* board = nullptr;
    QWidget* keys = nullptr;
    if (auto* magic = qobject_cast<TBuvosNegyzetCHild*>(w)) board = keys = magic->Image1;
    if (auto* map = qobject_cast<TCsakNegySzinCHild*>(w)) board = keys = map->Image1;
    if (auto* picture = qobject_cast<TGrafilogCHild*>(w)) {
      keys = picture->PelColorStringGrid3;
      board = picture->PelColorStringGrid3->viewport();
    }
    QVERIFY(board);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Right);
    Flush();
    const QImage shot = board->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QVERIFY(shot.save(QDir::tempPath() + "/talvo_cursor_" + QFileInfo(file).suffix() + "_2x.png"));
    const QRgb frame = qRgb(255, 0, 255);
    // Runs of the frame's colour along every device row (across) and column (down).
    QList<Run> runs;
    for (int y = 0; y < shot.height(); ++y) runs << Runs(shot, y, frame);
    const QImage turned = shot.transformed(QTransform().rotate(90));
    for (int y = 0; y < turned.height(); ++y)
      for (const Run& r : Runs(turned, y, frame)) runs << Run{turned.width() - r.start - r.length, r.length};
    QVERIFY(!runs.isEmpty());
    for (const Run& r : runs)
      QVERIFY2(r.start % 2 == 0 && r.length % 2 == 0,
               qPrintable(QStringLiteral("run of %1 at %2").arg(r.length).arg(r.start)));
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestShellHiDpi test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_shell_hidpi.moc"
