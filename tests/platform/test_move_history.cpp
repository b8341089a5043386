// The history of hand moves: steps as changes, undo and redo with the solved flag, a state
// changed past the history, and the size of a long session.

#include <QtTest>

#include "MoveHistory.h"

using talvo::MoveHistory;
using State = MoveHistory::State;

namespace {
State S(const char* text) { return State(text, text + std::strlen(text)); }
QString T(const State& s) { return QString::fromLatin1(reinterpret_cast<const char*>(s.data()), int(s.size())); }
}  // namespace

class TestMoveHistory : public QObject {
  Q_OBJECT
private slots:
  void stepsUndoneAndRedone_data() {
    // The states the moves lead through, then the script: u undo, r redo, a letter a new
    // move to that state; and the state and the flags at the end.
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");
    QTest::newRow("one back") << QStringList{"....", "1...", "12.."} << "u" << "1..." << true << true;
    QTest::newRow("all back") << QStringList{"....", "1...", "12.."} << "uuu" << "...." << false << true;
    QTest::newRow("back and again") << QStringList{"....", "1...", "12.."} << "uurr" << "12.." << true << false;
    QTest::newRow("redo past the end does nothing") << QStringList{"....", "1..."} << "urr" << "1..." << true << false;
    QTest::newRow("a new move drops the undone") << QStringList{"....", "1...", "12.."} << "u3" << "1..3" << true << false;
    QTest::newRow("equal states are no step") << QStringList{"....", "....", "1..."} << "uu" << "...." << false << true;
  }
  void stepsUndoneAndRedone() {
    QFETCH(QStringList, states);
    QFETCH(QString, script);
    QFETCH(QString, end);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    MoveHistory h;
    for (int i = 1; i < states.size(); ++i)
      h.Record(S(qPrintable(states[i - 1])), S(qPrintable(states[i])), false, false);
    State s = S(qPrintable(states.last()));
    for (QChar c : script) {
      bool solved = false, completed = false;
      if (c == 'u')
        h.Undo(s, solved);
      else if (c == 'r')
        h.Redo(s, solved, completed);
      else {
        State next = s;
        next[3] = uint8_t(c.toLatin1());
        h.Record(s, next, false, false);
        s = next;
      }
    }
    QCOMPARE(T(s), end);
    QCOMPARE(h.CanUndo(), canUndo);
    QCOMPARE(h.CanRedo(), canRedo);
  }

  void solvedFlagGoesWithTheStep() {
    MoveHistory h;
    h.Record(S("1."), S("12"), false, true);
    State s = S("12");
    bool solved = true, completed = false;
    QVERIFY(h.Undo(s, solved));
    QVERIFY(!solved);
    QVERIFY(h.Redo(s, solved, completed));
    QVERIFY(solved);
    QVERIFY(completed);
    // A step that leaves a solved board solved did not complete it.
    h.Record(S("12"), S("21"), true, true);
    s = S("21");
    QVERIFY(h.Undo(s, solved));
    QVERIFY(h.Redo(s, solved, completed));
    QVERIFY(solved && !completed);
  }

  void stateChangedPastTheHistory() {
    MoveHistory h;
    h.Record(S("...."), S("1..."), false, false);
    // Something else changed the cell the step changed: the step no longer applies.
    State s = S("2...");
    bool solved = false;
    QVERIFY(!h.Undo(s, solved));
    QCOMPARE(T(s), QStringLiteral("2..."));
    QVERIFY(!h.CanUndo() && !h.CanRedo());
    // A board of another shape ends the history too.
    h.Record(S("...."), S("1..."), false, false);
    h.Record(S("1.."), S("12."), false, false);
    QVERIFY(!h.CanUndo());
  }

  void longSessionStaysSmall() {
    // 10 000 moves on a 100 x 100 board, one cell each: kept as changes, not as boards
    // (10 000 copies would be 100 MB).
    MoveHistory h;
    State board(100 * 100, 0);
    for (int i = 0; i < 10000; ++i) {
      State next = board;
      next[(i * 37) % board.size()] ^= 1;
      h.Record(board, next, false, false);
      board = std::move(next);
    }
    QCOMPARE(h.StepCount(), std::size_t(10000));
    QVERIFY2(h.MemoryBytes() < 512 * 1024, qPrintable(QString::number(h.MemoryBytes())));
    bool solved = false;
    int undone = 0;
    while (h.Undo(board, solved)) ++undone;
    QCOMPARE(undone, 10000);
    QCOMPARE(board, State(100 * 100, 0));
  }
};

QTEST_APPLESS_MAIN(TestMoveHistory)
#include "test_move_history.moc"
