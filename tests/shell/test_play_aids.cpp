// What players take for granted beside the rules: pencil marks on the magic squares (toggled,
// filled, cleared by a placement, undone and redone, cleared by Ismét, ignored by Auto), and
// the clock (paused and resumed by activation, minimizing, Auto, a check and edit mode,
// stopped at success, the best time of a puzzle kept). The clock reads a test clock.

#include <QAction>
#include <QDir>
#include <QSet>
#include <cmath>
#include <tuple>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

#include "BoardKeys.h"
#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_csnsz.h"
#include "MapColours.h"
#include "Ch_buv02.h"
#include "MagicWindow.h"
#include "PlayClock.h"
#include "Steps.h"
#include "PlayOptions.h"
#include "TestScale.h"
#include "UnSiker.h"

using boardkeys::Flush;
using boardkeys::Frame;
using boardkeys::Keys;

namespace {

// The test's time, in milliseconds, moved by hand.
int64_t g_now = 0;

QStringList Magic1Rows() {
  // A solved board with three cells emptied: (1,1), (1,2) and (9,9).
  QStringList rows;
  for (int r = 0; r < 9; ++r) {
    QString row;
    for (int c = 0; c < 9; ++c) row += QChar('1' + ((r % 3) * 3 + r / 3 + c) % 9);
    rows << row;
  }
  rows[0][0] = '.';
  rows[0][1] = '.';
  rows[8][8] = '.';
  return rows;
}

// With TALVO_SHOT_DIR set, the pictures looked at are saved there too, as the board
// picture tests save theirs.
void KeepShot(const QImage& image, const QString& what) {
  const QString dir = qEnvironmentVariable("TALVO_SHOT_DIR");
  if (dir.isEmpty()) return;
  QVERIFY(image.save(QDir(dir).filePath(
      QStringLiteral("play-aids_%1_x%2.png").arg(what).arg(qApp->devicePixelRatio()))));
}

// The marks of a cell as its digits, "" for none.
QString MarksAt(const TBuvosNegyzetCHild* w, int row, int column) {
  QString s;
  for (int d = 1; d <= 9; ++d)
    if (w->Marks().At(row, column) & talvo::magic::DigitBit(d)) s += QChar('0' + d);
  return s;
}

int CellDigitAt(TBuvosNegyzetCHild* w, int row, int column) {
  return talvo::magic::CellDigit(w->Core().Cell(row, column));
}

// Every cell's marks, "r,c=digits" for the marked ones, in reading order.
QString AllMarks(const TBuvosNegyzetCHild* w, int n) {
  QStringList cells;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c)
      if (const QString m = MarksAt(w, r, c); !m.isEmpty()) cells << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(m);
  return cells.join(' ');
}

// A 5 x 5 picture: rows 1 2 / 5 / 1 / 3 / 1 1, columns 2 1 / 1 1 / 4 / 2 1 / 1 1.
const QStringList kPicture{"Proba", "5", "1 2 ", "5 ", "1 ", "3 ", "1 1 ",
                           "5", "2 1 ", "1 1 ", "4 ", "2 1 ", "1 1 "};

// How the clue grid draws each cell of a line: "S" struck through, "R" red, "." as today.
QString ClueLook(TGrafilogCHild* w, bool rows, int line) {
  TPelColorStringGrid* g = rows ? w->PelColorStringGrid1 : w->PelColorStringGrid2;
  const int count = rows ? g->ColCount() : g->RowCount();
  QString look;
  for (int i = 0; i < count; ++i) {
    const int r = rows ? line : i, c = rows ? i : line;
    QBrush brush(Qt::white);
    TGridFont font{QFont(QStringLiteral("Arial")), QColor(Qt::black)};
    g->OnGetCellColor(g, r, c, 0, brush, font);
    look += font.Font.strikeOut() ? 'S' : font.Color == QColor(Qt::black) ? '.' : 'R';
  }
  return look;
}

// A 6 x 5 map; A is a given red area. "A2" is one more red area, touching A: a clash the
// file brings.
const QStringList kMap{"6", "5", "1 1 2 2 3 3 ", "1 A 2 4 4 3 ", "5 5 5 4 B 3 ", "6 6 7 7 7 8 ",
                       "6 C 7 9 9 8 "};
const QStringList kClashingMap{"3", "1", "A A2 1 "};

// The colour a person with the given kind of colour blindness sees (the Machado, Oliveira and
// Fernandes simulation at full severity), as CIE L*a*b*.
struct Lab {
  double L, a, b;
};
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
Lab Seen(uint32_t rgb, const double (&m)[3][3]) {
  const double in[3] = {Linear(((rgb >> 16) & 255) / 255.0), Linear(((rgb >> 8) & 255) / 255.0),
                        Linear((rgb & 255) / 255.0)};
  double l[3];
  for (int i = 0; i < 3; ++i)
    l[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  const double X = 0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2];
  const double Y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
  const double Z = 0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2];
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}
// The smallest CIE76 distance between two of the four colours as seen so.
double Closest(const uint32_t (&palette)[5], const double (&m)[3][3]) {
  double closest = 1e9;
  for (int i = 1; i <= 4; ++i)
    for (int j = i + 1; j <= 4; ++j) {
      const Lab x = Seen(palette[i], m), y = Seen(palette[j], m);
      closest = std::min(closest, std::hypot(x.L - y.L, x.a - y.a, x.b - y.b));
    }
  return closest;
}
constexpr double kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                      {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
constexpr double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};
constexpr double kTritanopia[3][3] = {{1.255528, -0.076749, -0.178779},
                                      {-0.078411, 0.930809, 0.147602},
                                      {0.004733, 0.691367, 0.303900}};

}  // namespace

class TestPlayAids : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    talvo::PlayClock::SetSource([] { return g_now; });
    // The test's settings folder outlives a run: no best time of an earlier one counts.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "talvo", "talvo").remove("bestTimes");
    talvo::ReloadOptions();
  }
  void init() {
    // Each test starts from the options' defaults, whatever an earlier run left.
    using talvo::PlayOption;
    for (PlayOption o : {PlayOption::ShowClock, PlayOption::MarksFollowPlacement})
      talvo::SetOption(o, true);
    for (PlayOption o : {PlayOption::ShowMistakes, PlayOption::StrikeFinishedClues,
                         PlayOption::CursorLines, PlayOption::ColourMarks})
      talvo::SetOption(o, false);
  }

  // Keys on a magic square 1 board (the cursor starts at 1,1) and the marks they leave.
  void marksByKey_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<QString>("marks");
    QTest::newRow("mark mode, two digits") << "Space 3 5" << true << "1,1=35";
    QTest::newRow("a digit twice takes it back") << "Space 3 5 3" << true << "1,1=5";
    // Only 1 fits (1,1): the row holds 3..9, the column 2.
    QTest::newRow("Space again places digits") << "Space 3 Right 8 Space Left 1" << true << "1,2=8";
    QTest::newRow("a placement takes its digit out of the row's marks")
        << "Space 1 5 Right 1 8 Space Left 1" << true << "1,2=8";
    QTest::newRow("not when the option is off")
        << "Space 1 5 Right 1 8 Space Left 1" << false << "1,2=18";
    QTest::newRow("Delete takes a cell's marks") << "Space 3 5 Del" << true << "";
    QTest::newRow("a filled cell takes no marks") << "Space Down 4" << true << "";
  }
  void marksByKey() {
    QFETCH(QString, keys);
    QFETCH(bool, follow);
    QFETCH(QString, marks);
    talvo::SetOption(talvo::PlayOption::MarksFollowPlacement, follow);
    Frame f;
    auto* w = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    QVERIFY(w);
    Keys(w->Image1, keys);
    Flush();
    QCOMPARE(AllMarks(w, 9), marks);
    // A placement is made by the board's rules whatever the marks say.
    if (keys.endsWith("Left 1")) QCOMPARE(int(w->Core().Cell(1, 1)), 1);
  }

  void markModeFromTheFrame() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    QVERIFY(w);
    QVERIFY(f.form->Jellsmd1->isEnabled() && f.form->SpeedButton7->isEnabled());
    f.form->SpeedButton7->click();
    Flush();
    QVERIFY(w->MarkMode && f.form->Jellsmd1->isChecked());
    // The popup's digit toggles the mark too, and offers every digit of an empty cell.
    w->PopupRow = 1;
    w->PopupColumn = 1;
    w->PopupMenu1Popup();
    w->PopupRow = 1;
    w->PopupColumn = 1;
    w->N11Click(w->N71);
    QCOMPARE(MarksAt(w, 1, 1), QString("7"));
    f.form->Jellsmd1->trigger();
    Flush();
    QVERIFY(!w->MarkMode && !f.form->SpeedButton7->isChecked());
    // In edit mode there are no marks to make.
    f.SetMode(w, "edit");
    QVERIFY(!f.form->Jellsmd1->isEnabled() && !f.form->SpeedButton7->isEnabled());
  }

  void fillUndoRedoAndIsmet_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("filled");
    QTest::newRow("magic 1") << "a.bv1" << Magic1Rows() << "1,1=1 1,2=2 9,9=8";
    // Row 1 holds 3 4 5, column 2 the rest but 2, the diagonal through (1,1) all but 1.
    QTest::newRow("magic 2") << "a.bv2" << QStringList{"5", "..345", "34512", "51234", "23451", "4512."}
                             << "1,1=1 1,2=2 5,5=3";
  }
  void fillUndoRedoAndIsmet() {
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    QFETCH(QString, filled);
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>(file, lines);
    QVERIFY(w);
    const int n = w->Core().Size();
    f.form->Jelltekkitltse1->trigger();
    Flush();
    QCOMPARE(AllMarks(w, n), filled);
    QVERIFY(w->CanUndoMove());
    f.form->Visszavons1Click();
    QCOMPARE(AllMarks(w, n), QString());
    f.form->jra1Click();
    QCOMPARE(AllMarks(w, n), filled);
    // A mark toggled by hand is a step of its own.
    Keys(w->Image1, "Space 4");
    Flush();
    QVERIFY(MarksAt(w, 1, 1).contains('4'));
    f.form->Visszavons1Click();
    QCOMPARE(AllMarks(w, n), filled);
    // Ismét starts again without them; Auto and Gyors megoldás solve as they always do.
    f.form->Ismt1Click();
    QCOMPARE(AllMarks(w, n), QString());
    f.form->Jelltekkitltse1->trigger();
    f.dialogs.Clear();
    f.form->Automata1Click();
    Flush();
    QVERIFY(w->Solved);
  }

  // Tipp's placement takes the marks with it as the player's does, and is undone with them.
  void tippFollowsTheMarks() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    QVERIFY(w);
    Keys(w->Image1, "Space 1 2 Right 1 2 8 Space");
    Flush();
    const QString before = AllMarks(w, 9);
    QCOMPARE(before, QString("1,1=12 1,2=128"));
    f.form->Tipp1->trigger();
    Flush();
    QVERIFY(w->TipShown());
    const talvo::steps::Step* tip = w->ShownTip();
    QVERIFY(tip && !tip->actions.empty());
    const talvo::steps::Action placed = tip->actions[0];
    QCOMPARE(int(placed.kind), int(talvo::steps::ActionKind::Place));
    f.form->Tipp1->trigger();
    Flush();
    QCOMPARE(CellDigitAt(w, placed.row, placed.column), placed.value);
    QCOMPARE(MarksAt(w, placed.row, placed.column), QString());
    for (int c = 1; c <= 2; ++c)
      QVERIFY(!MarksAt(w, 1, c).contains(QChar('0' + placed.value)));
    f.form->Visszavons1Click();
    QCOMPARE(AllMarks(w, 9), before);
  }

  // The marks are drawn in an empty cell and go when it is filled; the picture without
  // marks is the one of today.
  void marksDrawn() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    QVERIFY(w);
    const QImage before = w->RenderBoard();
    Keys(w->Image1, "Space 1 5 9");
    Flush();
    const QImage marked = w->RenderBoard();
    KeepShot(marked, "pencil-marks");
    QVERIFY(marked != before);
    const QRect cell = w->CellRect(1, 1);
    const QRect other = w->CellRect(1, 2);
    auto inked = [](const QImage& img, const QRect& r) {
      const qreal d = img.devicePixelRatio();
      int count = 0;
      for (int y = int((r.top() + 3) * d); y < int((r.bottom() - 1) * d); ++y)
        for (int x = int((r.left() + 3) * d); x < int((r.right() - 1) * d); ++x)
          if (img.pixel(x, y) != qRgb(255, 255, 255)) ++count;
      return count;
    };
    QVERIFY(inked(marked, cell) > 0);
    QCOMPARE(inked(marked, other), inked(before, other));
    Keys(w->Image1, "Del");
    Flush();
    QCOMPARE(w->RenderBoard(), before);
  }

  // Keys on row 1 of the picture (the cursor starts at its first cell) and how its clue and
  // column 1's are drawn after them.
  void clueProgress_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("strike");
    QTest::addColumn<bool>("mistakes");
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("column1");
    QTest::newRow("nothing") << "" << true << true << ".." << "..";
    QTest::newRow("a run open on its right") << "Space" << true << false << ".." << "..";
    QTest::newRow("closed by the edge and a cross") << "Space Right X" << true << false << "S." << "..";
    QTest::newRow("the option off") << "Space Right X" << false << false << ".." << "..";
    QTest::newRow("a run open on its left") << "End X Left Space Left Space" << true << false << ".." << "..";
    QTest::newRow("from the end") << "End X Left Space Left Space Left X" << true << false << ".S" << "..";
    QTest::newRow("the whole line") << "Space Right X Right Space Right Space Right X" << true << false
                                    << "SS" << "..";
    QTest::newRow("a column's runs") << "Space Down Space Down X Down X Down Space" << true << false
                                     << ".." << "SS";
    QTest::newRow("too long a run is red") << "Space Right Space Right Space" << true << true << "RR" << "..";
    QTest::newRow("red wins over struck") << "Space Right X Right Space Right Space Right Space" << true
                                          << true << "RR" << "..";
    QTest::newRow("not red without the option") << "Space Right Space Right Space" << true << false
                                                << ".." << "..";
  }
  void clueProgress() {
    QFETCH(QString, keys);
    QFETCH(bool, strike);
    QFETCH(bool, mistakes);
    QFETCH(QString, row1);
    QFETCH(QString, column1);
    talvo::SetOption(talvo::PlayOption::StrikeFinishedClues, strike);
    talvo::SetOption(talvo::PlayOption::ShowMistakes, mistakes);
    Frame f;
    auto* w = f.Open<TGrafilogCHild>("a.grl", kPicture);
    QVERIFY(w);
    Keys(w->PelColorStringGrid3, keys);
    Flush();
    QCOMPARE(ClueLook(w, true, 0), row1);
    QCOMPARE(ClueLook(w, false, 0), column1);
    // Undone, the clues are drawn as before the moves.
    while (w->CanUndoMove()) w->UndoMove();
    QCOMPARE(ClueLook(w, true, 0), QString(".."));
    talvo::SetOption(talvo::PlayOption::StrikeFinishedClues, false);
    talvo::SetOption(talvo::PlayOption::ShowMistakes, false);
  }

  // The struck clue as drawn, at the test's scale; and the cursor's lines.
  void clueProgressDrawn() {
    talvo::SetOption(talvo::PlayOption::StrikeFinishedClues, true);
    Frame f;
    auto* w = f.Open<TGrafilogCHild>("a.grl", kPicture);
    QVERIFY(w);
    // Off the row, whose clue cells the cursor's selection would colour.
    Keys(w->PelColorStringGrid3, "Space Right X Down");
    Flush();
    const QImage after = w->PelColorStringGrid1->viewport()->grab().toImage();
    KeepShot(w->grab().toImage(), "struck-clue");
    f.form->OptionItems[int(talvo::PlayOption::StrikeFinishedClues)]->trigger();
    Flush();
    const QImage before = w->PelColorStringGrid1->viewport()->grab().toImage();
    const QRect cell = w->PelColorStringGrid1->CellRect(0, 0);
    const QRect second = w->PelColorStringGrid1->CellRect(1, 0);
    const qreal d = after.devicePixelRatio();
    auto part = [d](const QImage& img, const QRect& r) {
      return img.copy(QRectF(QPointF(r.topLeft()) * d, QSizeF(r.size()) * d).toRect());
    };
    QVERIFY(part(after, cell) != part(before, cell));
    QCOMPARE(part(after, second), part(before, second));
    // The strike's grey runs across the cell's middle, past the digit's own width.
    const QImage struck = part(after, cell);
    int greyRows = 0;
    for (int y = 0; y < struck.height(); ++y) {
      int grey = 0;
      for (int x = 0; x < struck.width(); ++x) {
        const QColor c = struck.pixelColor(x, y);
        if (c.red() < 230 && qAbs(c.red() - c.blue()) < 20) ++grey;
      }
      if (grey > 0) ++greyRows;
    }
    QVERIFY(greyRows > 0);

    // The cursor's row and column shaded (it is at column 3, row 3), its other cells not.
    f.form->OptionItems[int(talvo::PlayOption::CursorLines)]->trigger();
    QVERIFY(talvo::OptionOn(talvo::PlayOption::CursorLines));
    Keys(w->PelColorStringGrid3, "Down Right");
    Flush();
    auto brushAt = [w](int c, int r) {
      QBrush b(Qt::white);
      TGridFont font;
      w->PelColorStringGrid3->OnGetCellColor(w->PelColorStringGrid3, r, c, 0, b, font);
      return b.color();
    };
    QVERIFY(brushAt(4, 2) != QColor(Qt::white));
    QVERIFY(brushAt(2, 4) != QColor(Qt::white));
    QCOMPARE(brushAt(4, 4), QColor(Qt::white));
    // A black cell stays black.
    QCOMPARE(brushAt(0, 0), QColor(Qt::black));
    f.form->OptionItems[int(talvo::PlayOption::CursorLines)]->trigger();
    QCOMPARE(brushAt(4, 2), QColor(Qt::white));
  }

  // The picture's cells as the window paints them at every zoom step, at the test's scale:
  // black, "Itt nincs", the cursor's lines, a crossed-out clue number.
  void pictureCellsAtEveryStep() {
    talvo::SetOption(talvo::PlayOption::StrikeFinishedClues, true);
    talvo::SetOption(talvo::PlayOption::CursorLines, true);
    Frame f;
    auto* w = f.Open<TGrafilogCHild>("a.grl", kPicture);
    QVERIFY(w);
    Keys(w->PelColorStringGrid3, "Space Right X Down");
    TPelColorStringGrid* cols = w->PelColorStringGrid2;
    cols->SetSelection({0, 0, 0, 0});
    w->Mrnincs2Click();
    Flush();
    while (w->CellStep != 5) w->SpeedButton4Click();
    for (;;) {
      Flush();
      KeepShot(w->grab().toImage(), QStringLiteral("picture-step%1").arg(w->CellStep));
      auto colourAt = [](TPelColorStringGrid* g, QPoint at) {
        const QImage img = g->viewport()->grab().toImage();
        return img.pixelColor((QPointF(at) * img.devicePixelRatio()).toPoint());
      };
      TPelColorStringGrid* board = w->PelColorStringGrid3;
      QCOMPARE(colourAt(board, board->CellRect(0, 0).center()), QColor(Qt::black));
      QCOMPARE(colourAt(board, board->CellRect(1, 0).center()), QColor(224, 224, 224));
      QCOMPARE(colourAt(board, board->CellRect(1, 3).center()), QColor(222, 232, 250));
      QCOMPARE(colourAt(board, board->CellRect(3, 3).center()), board->Color());
      QCOMPARE(colourAt(cols, cols->CellRect(0, 0).topRight()), QColor(224, 224, 224));
      if (w->CellStep == 23) break;
      w->SpeedButton3Click();
    }
    talvo::SetOption(talvo::PlayOption::StrikeFinishedClues, false);
    talvo::SetOption(talvo::PlayOption::CursorLines, false);
  }

  // A clue's fitted font is the same at a zoom step whichever step came before it: two
  // steps may share a font size and not a cell width.
  void clueFontsWhateverStepCameBefore() {
    QStringList lines{"Tele", "12"};
    for (int i = 0; i < 12; ++i) lines << "12 ";
    lines << "12";
    for (int i = 0; i < 12; ++i) lines << "12 ";
    Frame f;
    auto* down = f.Open<TGrafilogCHild>("down.grl", lines);
    QVERIFY(down);
    auto clues = [](TGrafilogCHild* w) {
      Flush();
      return std::pair(w->PelColorStringGrid1->viewport()->grab().toImage(),
                       w->PelColorStringGrid2->viewport()->grab().toImage());
    };
    QMap<int, std::pair<QImage, QImage>> goingDown;
    while (down->CellStep != 23) down->SpeedButton3Click();
    for (;;) {
      goingDown[down->CellStep] = clues(down);
      if (down->CellStep == 5) break;
      down->SpeedButton4Click();
    }
    auto* up = f.Open<TGrafilogCHild>("up.grl", lines);
    QVERIFY(up);
    while (up->CellStep != 5) up->SpeedButton4Click();
    for (;;) {
      const auto seen = clues(up);
      QVERIFY2(seen.first == goingDown[up->CellStep].first, qPrintable(QString::number(up->CellStep)));
      QVERIFY2(seen.second == goingDown[up->CellStep].second, qPrintable(QString::number(up->CellStep)));
      if (up->CellStep == 23) break;
      up->SpeedButton3Click();
    }
  }

  // A saved position keeps the marks and the time played, and opens with them.
  void positionKeepsMarksAndClock() {
    Frame f;
    g_now = 0;
    auto* w = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    QVERIFY(w);
    f.form->UpdateClocks();
    Keys(w->Image1, "Space 1 5 Right 2 C+End 8 9 Space");
    g_now += 83'000;
    const QString position = f.dir.filePath("a.bt1");
    f.dialogs.saveAnswers << position;
    f.form->FileSaveItemClick();
    Flush();
    QVERIFY(QFile::exists(position));
    QFile file(position);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("clock 0 83000\r\n"));
    QVERIFY(bytes.contains("marks 9\r\n15 2 . . . . . . .\r\n"));
    // Nothing left to save: the marks are in the file.
    QVERIFY(!w->HasUnsavedChanges());
    Keys(w->Image1, "Space 3");
    QVERIFY(w->HasUnsavedChanges());

    QVERIFY(f.form->OpenPuzzleFile(position));
    Flush();
    auto* again = qobject_cast<TBuvosNegyzet01CHild*>(f.form->ActiveChild());
    QVERIFY(again && again != w);
    QCOMPARE(AllMarks(again, 9), QString("1,1=15 1,2=2 9,9=89"));
    QCOMPARE(again->Clock.ElapsedMs(), 83'000);
    QVERIFY(again->Clock.Running());
  }

  // The option's colours stay far apart for the common kinds of colour blindness, where
  // today's green and yellow (protanopia) or red and green (deuteranopia) nearly meet.
  void safeColoursStayApart() {
    constexpr uint32_t today[5] = {0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
    QVERIFY(Closest(today, kProtanopia) < 10);
    QVERIFY(Closest(today, kDeuteranopia) < 25);
    for (const auto* m : {&kNormal, &kProtanopia, &kDeuteranopia, &kTritanopia})
      QVERIFY2(Closest(talvo::fourcolour::kSafeRgb, *m) > 55,
               qPrintable(QString::number(Closest(talvo::fourcolour::kSafeRgb, *m))));
  }

  // With the option, each colour is drawn with its pattern and letter, on the board and in
  // the popup; without it, the map looks as it always did.
  void colourMarksDrawn() {
    Frame f;
    auto* w = f.Open<TCsakNegySzinCHild>("a.cns", kMap);
    QVERIFY(w);
    // Area 1 (cells 1,1 2,1 1,2) green, area 2 (3,1 4,1 3,2) blue.
    Keys(w->Image1, "2 Right Right 3");
    Flush();
    const QImage plain = w->RenderPicture();
    const qreal d = plain.devicePixelRatio();
    const int cw = w->CellWidth;
    QVERIFY(cw >= 12);
    auto coloursIn = [&](const QImage& img, int col, int row) {
      QSet<QRgb> seen;
      for (int y = int(((row - 1) * cw + 2) * d); y < int((row * cw - 2) * d); ++y)
        for (int x = int(((col - 1) * cw + 2) * d); x < int((col * cw - 2) * d); ++x)
          seen.insert(img.pixel(x, y) & 0xffffff);
      return seen;
    };
    QCOMPARE(coloursIn(plain, 1, 1), (QSet<QRgb>{0x00ff00}));
    f.form->OptionItems[int(talvo::PlayOption::ColourMarks)]->trigger();
    Flush();
    const QImage marked = w->RenderPicture();
    KeepShot(marked, "map-colour-marks");
    // Green: its own colour, hatched and lettered in black; blue, in white; red (the given
    // A) in white on plain red.
    for (const auto& [col, row, code] : {std::tuple{1, 1, 2}, {3, 1, 3}, {2, 2, 1}}) {
      const QSet<QRgb> seen = coloursIn(marked, col, row);
      QVERIFY(seen.contains(talvo::fourcolour::kSafeRgb[code]));
      QVERIFY(seen.contains(talvo::fourcolour::SafeInk(code).rgb() & 0xffffff));
    }
    w->PopupColumn = 1;
    w->PopupRow = 1;
    w->PopupMenu1Popup();
    QVERIFY(!w->N11->icon().isNull() && !w->N41->icon().isNull());
    f.form->OptionItems[int(talvo::PlayOption::ColourMarks)]->trigger();
    Flush();
    QCOMPARE(w->RenderPicture(), plain);
    w->PopupMenu1Popup();
    QVERIFY(w->N11->icon().isNull());
  }

  // A digit repeated in a unit, as a file may bring it, is framed in red with the one it
  // repeats, when asked; no other cell is.
  void magicClashesShown() {
    QStringList rows = Magic1Rows();
    rows[0][0] = '9';  // row 1 holds a 9 at its end
    Frame f;
    auto* w = f.Open<TBuvosNegyzet01CHild>("clash.bv1", rows);
    QVERIFY(w);
    auto redIn = [w](int row, int column) {
      const QImage img = w->RenderBoard();
      const qreal d = img.devicePixelRatio();
      const QRect cell = w->CellRect(row, column);
      for (int y = int(cell.top() * d); y < int((cell.bottom() + 1) * d); ++y)
        for (int x = int(cell.left() * d); x < int((cell.right() + 1) * d); ++x)
          if ((img.pixel(x, y) & 0xffffff) == 0xdc0000) return true;
      return false;
    };
    QVERIFY(!redIn(1, 1));
    f.form->OptionItems[int(talvo::PlayOption::ShowMistakes)]->trigger();
    Flush();
    QVERIFY(redIn(1, 1) && redIn(1, 9));
    QVERIFY(!redIn(1, 5) && !redIn(2, 1));
    f.form->OptionItems[int(talvo::PlayOption::ShowMistakes)]->trigger();
    Flush();
    QVERIFY(!redIn(1, 1) && !redIn(1, 9));
    // A redraw that changes the marks finds the clashes too.
    talvo::SetOption(talvo::PlayOption::ShowMistakes, true);
    w->FillPencilMarks();
    Flush();
    QVERIFY(w->Marks().At(1, 2) != 0);
    QVERIFY(redIn(1, 1) && redIn(1, 9));
    talvo::SetOption(talvo::PlayOption::ShowMistakes, false);
  }

  // Two touching areas of one colour, as a file may bring them, are marked when asked.
  void mapClashesShown() {
    Frame f;
    auto* w = f.Open<TCsakNegySzinCHild>("clash.cns", kClashingMap);
    QVERIFY(w);
    auto reds = [w] {
      const QImage img = w->RenderPicture();
      const qreal d = img.devicePixelRatio();
      int n = 0;
      // Along the border between cells 1 and 2.
      const int x = int(w->CellWidth * d);
      for (int y = 0; y < img.height(); ++y)
        if ((img.pixel(x, y) & 0xffffff) == 0xdc0000) ++n;
      return n;
    };
    QCOMPARE(reds(), 0);
    talvo::SetOption(talvo::PlayOption::ShowMistakes, true);
    w->OptionsChanged();
    QVERIFY(reds() > 0);
    talvo::SetOption(talvo::PlayOption::ShowMistakes, false);
    w->OptionsChanged();
    QCOMPARE(reds(), 0);
  }

  void clock() {
    Frame f;
    g_now = 1000;
    auto* a = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    QVERIFY(a);
    f.form->UpdateClocks();
    QVERIFY(a->Clock.Running());
    g_now += 65'000;
    f.form->UpdateClocks();
    QCOMPARE(f.form->ClockPanel->text(), QString("01:05"));
    QVERIFY(f.form->ClockPanel->isVisible());

    // Another window active: this one pauses.
    auto* b = f.Open<TBuvosNegyzet02CHild>("b.bv2", {"5", "..345", "34512", "51234", "23451", "4512."});
    QVERIFY(b);
    g_now += 10'000;
    f.form->UpdateClocks();
    QCOMPARE(a->Clock.ElapsedMs(), 65'000);
    QCOMPARE(b->Clock.ElapsedMs(), 10'000);
    f.Activate(a);
    g_now += 5'000;
    QCOMPARE(a->Clock.ElapsedMs(), 70'000);
    QCOMPARE(b->Clock.ElapsedMs(), 10'000);

    // Minimized: paused; shown again: on.
    a->SubWindow()->showMinimized();
    Flush();
    g_now += 7'000;
    QVERIFY(!a->Clock.Running());
    QCOMPARE(a->Clock.ElapsedMs(), 70'000);
    a->SubWindow()->showNormal();
    f.Activate(a);
    QVERIFY(a->Clock.Running());

    // Another program in front: paused; back: on.
    const auto inFront = TMDIChild::ApplicationInFront;
    TMDIChild::ApplicationInFront = [] { return false; };
    f.form->UpdateClocks();
    QVERIFY(!a->Clock.Running());
    const int64_t away = a->Clock.ElapsedMs();
    g_now += 11'000;
    QCOMPARE(a->Clock.ElapsedMs(), away);
    TMDIChild::ApplicationInFront = inFront;
    f.form->UpdateClocks();
    QVERIFY(a->Clock.Running());

    // Edit mode: paused.
    f.SetMode(b, "edit");
    g_now += 3'000;
    f.form->UpdateClocks();
    QVERIFY(!b->ClockShouldRun());
    QCOMPARE(b->Clock.ElapsedMs(), 10'000);

    // Hours shown as h:mm:ss.
    f.Activate(a);
    g_now += 3'600'000;
    f.form->UpdateClocks();
    QCOMPARE(f.form->ClockPanel->text(), QString("1:01:10"));
    // The option hides it.
    f.form->OptionItems[int(talvo::PlayOption::ShowClock)]->trigger();
    QVERIFY(!talvo::OptionOn(talvo::PlayOption::ShowClock));
    QVERIFY(!f.form->ClockPanel->isVisible());
  }

  void clockStopsAtSuccessAndKeepsTheBest() {
    Frame f;
    g_now = 0;
    const QStringList rows = Magic1Rows();
    auto solve = [&](const QString& name, int64_t seconds) {
      auto* w = f.Open<TBuvosNegyzet01CHild>(name, rows);
      f.form->UpdateClocks();
      g_now += seconds * 1000;
      f.dialogs.Clear();
      // (1,1) 1, (1,2) 2, (9,9) 8 solve it.
      Keys(w->Image1, "1 Right 2 C+End 8");
      Flush();
      return w;
    };
    auto* w = solve("first.bv1", 100);
    QVERIFY(w->Solved);
    QVERIFY(w->Clock.Finished());
    QCOMPARE(w->SuccessTimeText(), QString("Idő: 01:40"));
    QCOMPARE(frmSiker()->TimeLabel->text(), QString("Idő: 01:40"));
    g_now += 50'000;
    f.form->UpdateClocks();
    QCOMPARE(w->Clock.ElapsedMs(), 100'000);
    // The same puzzle under another name, slower: the best stays; faster: a new best.
    auto* slower = solve("second.bv1", 120);
    QCOMPARE(slower->SuccessTimeText(), QString("Idő: 02:00 (legjobb: 01:40)"));
    auto* faster = solve("third.bv1", 90);
    QCOMPARE(faster->SuccessTimeText(), QString("Idő: 01:30 (új legjobb idő!)"));
    // Auto's success is no time of the player's.
    auto* byAuto = f.Open<TBuvosNegyzet01CHild>("fourth.bv1", rows);
    f.dialogs.Clear();
    f.form->Automata1Click();
    Flush();
    QVERIFY(byAuto->Solved && byAuto->Clock.Finished());
    QCOMPARE(frmSiker()->TimeLabel->isVisible(), false);
  }

  void clockPausesUnderAuto() {
    Frame f;
    g_now = 0;
    auto* w = f.Open<TBuvosNegyzet01CHild>("a.bv1", Magic1Rows());
    f.form->UpdateClocks();
    g_now += 4'000;
    // The frame sets AutoRunning around Auto's search; the clock stands still meanwhile.
    w->AutoRunning = true;
    f.form->UpdateClocks();
    QVERIFY(!w->Clock.Running());
    g_now += 9'000;
    QCOMPARE(w->Clock.ElapsedMs(), 4'000);
    w->AutoRunning = false;
    f.form->UpdateClocks();
    QVERIFY(w->Clock.Running());
  }
};

int main(int argc, char** argv) { return RunAtTestScale<TestPlayAids>(argc, argv); }
#include "test_play_aids.moc"
