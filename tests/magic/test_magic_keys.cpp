// The magic squares played from the keyboard: the cursor and its frame, every key's move
// against the same move through the popup item, the beep for what the popup would not
// offer or would refuse, and moves taken back and made again across a success.

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QtTest>

#include "BoardKeys.h"
#include "Ch_Buv01.h"
#include "Ch_buv02.h"

using boardkeys::Flush;
using boardkeys::HasCursorColour;
using boardkeys::Frame;
using boardkeys::Keys;

namespace {

// A solved 5x5 with both diagonals, and a solved 9x9 (row r: shifted by 3 r + r div 3).
const QStringList kSolved5{"12345", "34512", "51234", "23451", "45123"};
QStringList Solved9() {
  QStringList rows;
  for (int r = 0; r < 9; ++r) {
    QString row;
    for (int c = 0; c < 9; ++c) row += QChar('1' + ((r % 3) * 3 + r / 3 + c) % 9);
    rows << row;
  }
  return rows;
}

// The solved board with the cells "r,c" blanked ('.'), as the kind's file.
QStringList File(const QString& kind, const QStringList& blanks) {
  QStringList rows = kind == "bv2" ? kSolved5 : Solved9();
  if (blanks == QStringList{"all"}) rows.fill(QString(rows.size(), '.'));
  for (const QString& b : blanks) {
    if (b == "all") continue;
    const QStringList rc = b.split(',');
    rows[rc[0].toInt() - 1][rc[1].toInt() - 1] = '.';
  }
  if (kind == "bv2") rows.prepend("5");
  return rows;
}

// The board's values, a cell as its digit, "+d" for a given, "." for empty.
QStringList Cells(TBuvosNegyzetCHild* w) {
  QStringList out;
  const int n = w->Core().Size();
  for (int r = 1; r <= n; ++r) {
    QString row;
    for (int c = 1; c <= n; ++c) {
      const uint8_t v = w->Core().Cell(r, c);
      row += v == 0 ? QStringLiteral(".")
                    : (talvo::magic::IsGiven(v) ? QStringLiteral("+") : QString()) +
                          QString::number(talvo::magic::CellDigit(v));
    }
    out << row;
  }
  return out;
}

// The popup's item at (row, column), chosen if the popup offers it.
void ChooseByPopup(TBuvosNegyzetCHild* w, int row, int column, const QString& item) {
  const int n = w->Core().Size();
  w->Image1MouseMove((column - 1) * w->BoardWidth / n + 3, (row - 1) * w->BoardHeight / n + 3);
  w->PopupMenu1Popup();
  QAction* a = item == "T" ? w->Trl1 : w->DigitItems[item.toInt()];
  if (a->isVisible() && a->isEnabled()) a->trigger();
}

}  // namespace

class TestMagicKeys : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void cursorAtEdges_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("left and up stop at the first cell") << "bv2" << "Left Up Left" << 1 << 1;
    QTest::newRow("right stops at the last column") << "bv2" << "Right Right Right Right Right Right" << 1 << 5;
    QTest::newRow("down stops at the last row") << "bv1" << "Down Down Down Down Down Down Down Down Down Down" << 9 << 1;
    QTest::newRow("end, home") << "bv2" << "Down End" << 2 << 5;
    QTest::newRow("home") << "bv2" << "End Home" << 1 << 1;
    QTest::newRow("ctrl+end, ctrl+home") << "bv1" << "C+End" << 9 << 9;
    QTest::newRow("ctrl+home") << "bv1" << "C+End C+Home" << 1 << 1;
    QTest::newRow("page down by a region") << "bv1" << "PgDn" << 4 << 1;
    QTest::newRow("page down stops at the edge") << "bv1" << "PgDn PgDn PgDn PgDn" << 9 << 1;
    QTest::newRow("page up by a region") << "bv1" << "C+End PgUp" << 6 << 9;
    QTest::newRow("page down by five, stopped") << "bv2" << "PgDn" << 5 << 1;
    QTest::newRow("page up by five, stopped") << "bv2" << "C+End PgUp" << 1 << 5;
  }
  void cursorAtEdges() {
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>("a." + kind, File(kind, {"1,1"}));
    QVERIFY(w);
    Keys(w->Image1, keys);
    QCOMPARE(w->Cursor.row, row);
    QCOMPARE(w->Cursor.column, column);
    QCOMPARE(f.dialogs.Beeps(), 0);
  }

  void keyAsPopupItem_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("blanks");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("before");  // a digit put at (1, 1) by the popup in both windows
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("item");
    // The key beeps where the popup shows its refusal or offers nothing.
    QTest::addColumn<bool>("keyBeeps");
    const QStringList two{"1,1", "5,5"};
    QTest::newRow("fitting digit") << "bv2" << two << "normal" << "" << "1" << 1 << 1 << "1" << false;
    QTest::newRow("digit of the row, refused") << "bv2" << two << "normal" << "" << "2" << 1 << 1 << "2" << true;
    QTest::newRow("hint: digit not offered") << "bv2" << two << "hint" << "" << "2" << 1 << 1 << "2" << true;
    QTest::newRow("hint: fitting digit") << "bv2" << two << "hint" << "" << "1" << 1 << 1 << "1" << false;
    QTest::newRow("last cell: success") << "bv2" << QStringList{"5,5"} << "normal" << "" << "C+End 3" << 5 << 5 << "3" << false;
    QTest::newRow("delete on a given") << "bv2" << two << "normal" << "" << "Right Del" << 1 << 2 << "T" << true;
    QTest::newRow("digit above N") << "bv2" << two << "normal" << "" << "6" << 1 << 1 << "6" << true;
    QTest::newRow("edit: digit is a given") << "bv2" << two << "edit" << "" << "1" << 1 << 1 << "1" << false;
    QTest::newRow("edit: delete a given") << "bv2" << two << "edit" << "" << "Right Del" << 1 << 2 << "T" << false;
    QTest::newRow("backspace clears an entry") << "bv2" << two << "normal" << "1" << "BS" << 1 << 1 << "T" << false;
    QTest::newRow("0 clears an entry") << "bv2" << two << "hint" << "1" << "0" << 1 << 1 << "T" << false;
    QTest::newRow("entry replaced") << "bv2" << QStringList{"all"} << "normal" << "2" << "1" << 1 << 1 << "1" << false;
    QTest::newRow("hint: entry replaced") << "bv2" << QStringList{"all"} << "hint" << "2" << "Right Left 4" << 1 << 1 << "4" << false;
    QTest::newRow("magic 1, region refused") << "bv1" << QStringList{"1,1", "9,9"} << "normal" << "" << "5" << 1 << 1 << "5" << true;
    QTest::newRow("magic 1, after a page") << "bv1" << QStringList{"1,1", "4,1"} << "hint" << "" << "PgDn 2" << 4 << 1 << "2" << false;
    QTest::newRow("magic 1, success") << "bv1" << QStringList{"9,9"} << "normal" << "" << "C+End 8" << 9 << 9 << "8" << false;
  }
  void keyAsPopupItem() {
    QFETCH(QString, kind);
    QFETCH(QStringList, blanks);
    QFETCH(QString, mode);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, item);
    QFETCH(bool, keyBeeps);
    Frame f;
    auto* byKey = f.Open<TBuvosNegyzetCHild>("k." + kind, File(kind, blanks));
    auto* byPopup = f.Open<TBuvosNegyzetCHild>("p." + kind, File(kind, blanks));
    QVERIFY(byKey && byPopup);
    using W = TBuvosNegyzetCHild;
    // A refusal the popup shows is only a beep from the keyboard.
    boardkeys::CompareKeyWithItem<W>(
        f, byKey, byPopup, mode,
        [&](W* w) {
          if (!before.isEmpty()) ChooseByPopup(w, 1, 1, before);
        },
        [&](W* w) { ChooseByPopup(w, row, column, item); },
        [&](W* w) { Keys(w->Image1, keys); }, Cells, keyBeeps, keyBeeps);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(byKey->Cursor.row, row);
    QCOMPARE(byKey->Cursor.column, column);
  }

  void keysDoNothingDuringAuto() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>("a.bv1", File("bv1", {"1,1", "1,2", "2,1", "9,9"}));
    QVERIFY(w);
    f.form->StepInterval = 1;
    QStringList during;
    bool cursorDrawn = true;
    QTimer::singleShot(0, w, [&] {
      Keys(w->Image1, "Right 4 Del");
      during = Cells(w);
      cursorDrawn = HasCursorColour(w->Image1->grab().toImage(), w->CellRect(1, 1));
    });
    f.form->Automata1Click();
    Flush();
    QVERIFY(!during.isEmpty());
    QVERIFY(!cursorDrawn);
    QCOMPARE(w->Cursor.column, 1);
    QCOMPARE(f.dialogs.Beeps(), 0);
    // After the search the cursor is back.
    QVERIFY(HasCursorColour(w->Image1->grab().toImage(), w->CellRect(1, 1)));
  }

  void cursorFrame_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("magic 1") << "bv1";
    QTest::newRow("magic 2") << "bv2";
  }
  void cursorFrame() {
    QFETCH(QString, kind);
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>("a." + kind, File(kind, {"1,1"}));
    QVERIFY(w);
    Keys(w->Image1, "Down Right");
    const QImage shown = w->Image1->grab().toImage();
    QVERIFY(HasCursorColour(shown, w->CellRect(2, 2)));
    QVERIFY(!HasCursorColour(shown, w->CellRect(1, 1)));
    // The picture the board is captured as holds no cursor.
    QVERIFY(!HasCursorColour(w->RenderBoard(), QRect(0, 0, w->BoardWidth, w->BoardHeight)));
    // The grid lines round the cursor's cell stay as drawn.
    const QImage board = w->RenderBoard();
    const QRect cell = w->CellRect(2, 2);
    for (int y = cell.top() + 4; y < cell.bottom() - 4; ++y)
      QCOMPARE(shown.pixel(cell.left(), y), board.pixel(cell.left(), y));
    const QString png = QDir::tempPath() + "/talvo_cursor_" + kind + "_1x.png";
    QVERIFY(shown.save(png));

    // A click puts the cursor on the cell clicked.
    const QPoint in = w->CellRect(3, 1).center();
    QTest::mouseClick(w->Image1, Qt::LeftButton, {}, in);
    QCOMPARE(w->Cursor.row, 3);
    QCOMPARE(w->Cursor.column, 1);
  }

  void undoRedoAcrossSuccess() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>("a.bv2", File("bv2", {"1,1", "5,5"}));
    QVERIFY(w);
    const QStringList loaded = Cells(w);
    QVERIFY(!f.form->Visszavons1->isEnabled());
    Keys(w->Image1, "1 C+End 3");
    Flush();
    QVERIFY(w->Solved);
    QCOMPARE(f.dialogs.shown.last().name, QStringLiteral("frmSiker"));
    const QStringList solved = Cells(w);
    QVERIFY(f.form->Visszavons1->isEnabled());
    QVERIFY(!f.form->jra1->isEnabled());
    f.dialogs.Clear();

    // The move that solved the board goes back with the solved state.
    f.form->Visszavons1->trigger();
    Flush();
    QVERIFY(!w->Solved);
    QCOMPARE(Cells(w)[4], QStringLiteral("+4+5+1+2."));
    QVERIFY(f.form->jra1->isEnabled());
    // Ctrl+Z on the board takes the first one back too.
    QTest::keyClick(w->Image1, Qt::Key_Z, Qt::ControlModifier);
    Flush();
    QCOMPARE(Cells(w), loaded);
    QVERIFY(!f.form->Visszavons1->isEnabled());
    QVERIFY(f.dialogs.shown.isEmpty());

    // Made again, the solving move shows the success window again.
    f.form->jra1->trigger();
    QTest::keyClick(w->Image1, Qt::Key_Y, Qt::ControlModifier);
    Flush();
    QCOMPARE(Cells(w), solved);
    QVERIFY(w->Solved);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].name, QStringLiteral("frmSiker"));
    QVERIFY(!f.form->jra1->isEnabled());

    // A new move after an undo drops the steps that were undone.
    f.form->Visszavons1->trigger();
    Keys(w->Image1, "C+Home Del");
    Flush();
    QVERIFY(!f.form->jra1->isEnabled());
    f.form->Visszavons1->trigger();
    Flush();
    QCOMPARE(Cells(w)[4], QStringLiteral("+4+5+1+2."));
    QCOMPARE(Cells(w)[0], QStringLiteral("1+2+3+4+5"));
    QVERIFY(f.form->jra1->isEnabled());
  }

  void tenThousandMovesStaySmall() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>("a.bv1", File("bv1", {"all"}));
    QVERIFY(w);
    for (int i = 0; i < 5000; ++i) Keys(w->Image1, QStringLiteral("%1 Del").arg(1 + i % 9));
    QCOMPARE(w->Moves().StepCount(), std::size_t(10000));
    // A few bytes a move, not a board a move.
    QVERIFY2(w->Moves().MemoryBytes() < 10000 * 32, qPrintable(QString::number(w->Moves().MemoryBytes())));
    // All of them go back, to the board as loaded.
    int undone = 0;
    while (w->CanUndoMove()) {
      w->UndoMove();
      ++undone;
    }
    QCOMPARE(undone, 10000);
    QCOMPARE(Cells(w), File("bv1", {"all"}));
  }

  void menuKeyOpensThePopupAtTheCursor() {
    Frame f;
    auto* w = f.Open<TBuvosNegyzetCHild>("a.bv2", File("bv2", {"all"}));
    QVERIFY(w);
    w->Image1MouseMove(3, 3);
    Keys(w->Image1, "Down Right Right");
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1));
    QApplication::sendEvent(w->Image1, &menuKey);
    Flush();
    QVERIFY(w->PopupMenu1->isVisible());
    QCOMPARE(w->PopupRow, 2);
    QCOMPARE(w->PopupColumn, 3);
    w->DigitItems[4]->trigger();
    w->PopupMenu1->hide();
    QCOMPARE(Cells(w)[1], QStringLiteral("..4.."));
  }
};

QTEST_MAIN(TestMagicKeys)
#include "test_magic_keys.moc"
