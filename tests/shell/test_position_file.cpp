// A game in progress is never lost nor spoilt: the saved position of each kind, written by
// the close question and by Mentés in play, opened again by every way a file reaches the
// frame; the puzzle file never gets the moves as givens. Through the real frame, offscreen,
// with every dialog scripted.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "FrameFixture.h"
#include "FrameTestUtil.h"
#include "Main.h"
#include "PositionFile.h"
#include "PuzzleKinds.h"
#include "ScriptedDialogs.h"
#include "TalvoStart.h"
#include "TextReader.h"

using frametest::ReadAll;
using Answer = talvo::DialogService::Answer;
using frametest::Flush;

namespace {

const QString kQuestion = QStringLiteral("Menti a változásokat?");

QStringList Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return out;
}

int Questions(const talvo::ScriptedDialogService& dialogs) {
  int n = 0;
  for (const talvo::ShownDialog& d : dialogs.shown)
    if (d.kind == QStringLiteral("question") && d.text == kQuestion) ++n;
  return n;
}

// One hand move through the board's own popup: the first digit (colour) the first free cell
// takes. False when the board had none.
bool MakeMove(TMDIChild* w) {
  if (auto* m = qobject_cast<TBuvosNegyzetCHild*>(w)) {
    const int n = m->Core().Size();
    for (int r = 1; r <= n; ++r)
      for (int c = 1; c <= n; ++c) {
        if (m->Core().Cell(r, c) != 0) continue;
        m->Image1MouseMove((c - 1) * m->BoardWidth / n + 3, (r - 1) * m->BoardHeight / n + 3);
        m->PopupMenu1Popup();
        for (int d = 1; d <= n; ++d)
          if (m->DigitItems[d]->isVisible() && m->Core().Fits(r, c, d)) {
            m->DigitItems[d]->trigger();
            return true;
          }
      }
    return false;
  }
  if (auto* map = qobject_cast<TCsakNegySzinCHild*>(w)) {
    for (int row = 1; row <= map->Map().MapRows(); ++row)
      for (int col = 1; col <= map->Map().MapCols(); ++col)
        if (map->Map().Cell(col, row).Colour == 0 && map->Map().ColourAllowed(col, row, 1)) {
          map->PopupColumn = col;
          map->PopupRow = row;
          map->N11Click();
          return true;
        }
    return false;
  }
  if (auto* g = qobject_cast<TGrafilogCHild*>(w)) {
    g->PelColorStringGrid3->SetCurrent(1, 1);
    g->Megjell1Click();
    return true;
  }
  return false;
}

}  // namespace

class TestPositionFile : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();

  // The layout itself: records a reader does not know are passed over, a short or foreign
  // file is refused with the reader's words.
  void readsWhatItWrote();
  void refusesBadFiles_data();
  void refusesBadFiles();

  // A position kept after a move, for each kind, opened again by each way: the entries apart
  // from the givens, the puzzle file untouched.
  void savedAndReopened_data();
  void savedAndReopened();

  // The close question after hand moves in a puzzle from disk, an imported one and a
  // generated one, with each answer.
  void closeQuestionKeepsMoves_data();
  void closeQuestionKeepsMoves();

  // Mentés in play under a position's caption writes it again, no dialog.
  void mentesWritesThePositionAgain();

private:
  TMDIChild* OpenCopy(const QString& example);
  QTemporaryDir* dir_ = nullptr;
  talvo::ScriptedDialogService* dialogs_ = nullptr;
  TalvoWindows* windows_ = nullptr;
  TMainForm* form_ = nullptr;
};

void TestPositionFile::init() { frametest::ShowFrame(dir_, dialogs_, windows_, form_); }

void TestPositionFile::cleanup() { frametest::TakeDownFrame(dir_, dialogs_, windows_, form_); }

TMDIChild* TestPositionFile::OpenCopy(const QString& example) {
  const QString copy = dir_->filePath(example);
  if (!QFile::copy(QStringLiteral(TALVO_EXAMPLES "/") + example, copy)) return nullptr;
  if (!form_->OpenPuzzleFile(copy)) return nullptr;
  Flush();
  return form_->ActiveChild();
}

void TestPositionFile::readsWhatItWrote() {
  talvo::position::Document doc;
  doc.Add("kind", "bv2");
  doc.Add("marks", {}, {"a b", ""});
  doc.Add("puzzle", {}, {"5", "3...."});
  const std::string bytes = talvo::position::WriteDocument(doc);
  QCOMPARE(QByteArray::fromStdString(bytes),
           QByteArray("TALVO-ALLAS 1\r\nkind 0 bv2\r\nmarks 2\r\na b\r\n\r\npuzzle 2\r\n5\r\n3....\r\n"));
  talvo::position::Document back;
  // LF alone, as an editor may leave it, reads the same.
  std::string lf = bytes;
  for (std::size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  for (const std::string& data : {bytes, lf}) {
    QCOMPARE(talvo::position::ReadDocument(data, back), talvo::ReadOutcome::Loaded);
    QCOMPARE(back.records.size(), std::size_t(3));
    QCOMPARE(back.Find("marks")->lines, (std::vector<std::string>{"a b", ""}));
    QCOMPARE(back.Find("kind")->value, std::string("bv2"));
    QCOMPARE(back.Find("puzzle")->lines.size(), std::size_t(2));
  }
}

void TestPositionFile::refusesBadFiles_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("outcome");
  const QByteArray head = "TALVO-ALLAS 1\r\nkind 0 bv1\r\n";
  QByteArray puzzle = "puzzle 9\r\n";
  for (int i = 0; i < 9; ++i) puzzle += ".........\r\n";
  QTest::newRow("good") << head + puzzle << "bv1" << int(talvo::ReadOutcome::Loaded);
  QTest::newRow("unknown record skipped") << head + "clock 1 s\r\n17\r\n" + puzzle << "bv1"
                                          << int(talvo::ReadOutcome::Loaded);
  QTest::newRow("no signature") << QByteArray("kind 0 bv1\r\n") + puzzle << "bv1"
                                << int(talvo::ReadOutcome::Structure);
  QTest::newRow("other version") << QByteArray("TALVO-ALLAS 2\r\n") + puzzle << "bv1"
                                 << int(talvo::ReadOutcome::Version);
  QTest::newRow("cut short") << head + puzzle.left(40) << "bv1" << int(talvo::ReadOutcome::DataSize);
  QTest::newRow("another kind") << head + puzzle << "bv2" << int(talvo::ReadOutcome::Structure);
  QTest::newRow("no puzzle") << head << "bv1" << int(talvo::ReadOutcome::Structure);
  QTest::newRow("header without a count") << head + "puzzle\r\n" << "bv1"
                                          << int(talvo::ReadOutcome::Structure);
  QTest::newRow("puzzle its reader refuses") << head + "puzzle 1\r\n123\r\n" << "bv1"
                                             << int(talvo::ReadOutcome::DataSize);
  QTest::newRow("an entry on a given")
      << head + "puzzle 9\r\n1........\r\n" + puzzle.mid(10 + 11) + "entries 9\r\n2........\r\n" +
             puzzle.mid(10 + 11)
      << "bv1" << int(talvo::ReadOutcome::Structure);
}

void TestPositionFile::refusesBadFiles() {
  QFETCH(QByteArray, data);
  QFETCH(QString, kind);
  QFETCH(int, outcome);
  const talvo::PuzzleKind* k = talvo::KindForExtension(QStringLiteral(".bv1"));
  if (kind == QStringLiteral("bv2")) k = talvo::KindForExtension(QStringLiteral(".bv2"));
  QVERIFY(k);
  std::unique_ptr<talvo::PuzzleCore> core = k->makeCore();
  talvo::position::Document doc;
  talvo::ReadOutcome read = talvo::position::ReadDocument(data.toStdString(), doc);
  if (read == talvo::ReadOutcome::Loaded)
    read = talvo::position::RestorePosition(*core, kind.toStdString(), doc);
  QCOMPARE(int(read), outcome);
}

void TestPositionFile::savedAndReopened_data() {
  QTest::addColumn<QString>("example");
  QTest::addColumn<QString>("position");
  QTest::addColumn<QString>("way");
  const QStringList ways{"Új feladvány ...", "command line", "drop"};
  const QList<QPair<QString, QString>> files{
      {"konnyu.bv1", "konnyu.bt1"}, {"otos.bv2", "otos.bt2"}, {"kicsi.cns", "kicsi.cnt"}};
  for (const auto& f : files)
    for (const QString& way : ways)
      QTest::newRow(qPrintable(f.first + ", " + way)) << f.first << f.second << way;
}

void TestPositionFile::savedAndReopened() {
  QFETCH(QString, example);
  QFETCH(QString, position);
  QFETCH(QString, way);
  TMDIChild* w = OpenCopy(example);
  QVERIFY(w);
  const QByteArray puzzleBytes = ReadAll(w->Caption());
  const std::vector<std::string> opened = w->BoardLines();
  QVERIFY(MakeMove(w));
  QVERIFY(MakeMove(w));
  const std::vector<std::string> played = w->BoardLines();
  QVERIFY(played != opened);
  const std::vector<std::string> entries = w->Core().EntryLines();

  // Closed after the moves: Igen keeps them in a position file, offered next to the puzzle.
  const QString target = dir_->filePath(position);
  dialogs_->questionAnswers << Answer::Yes;
  dialogs_->saveAnswers << target;
  w->CloseWindow();
  Flush();
  QCOMPARE(Questions(*dialogs_), 1);
  QCOMPARE(form_->MDIChildCount(), 0);
  const talvo::ShownDialog& save = dialogs_->shown.last();
  QCOMPARE(save.kind, QStringLiteral("save"));
  QCOMPARE(save.request.initialDir, target);
  QVERIFY(save.request.filter.endsWith(QStringLiteral("(*") + position.mid(position.indexOf('.')) +
                                       QStringLiteral(")|*") +
                                       position.mid(position.indexOf('.'))));
  // The puzzle file is as it was: the moves are no givens.
  QCOMPARE(ReadAll(dir_->filePath(example)), puzzleBytes);
  QVERIFY(QFile::exists(target));

  dialogs_->Clear();
  if (way == QStringLiteral("Új feladvány ...")) {
    dialogs_->openAnswers << QStringList{target};
    form_->FileOpenItemClick();
  } else if (way == QStringLiteral("command line")) {
    ShowFrame(*windows_, {target});
  } else {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(target)});
    const QPoint at = form_->MDIClient->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_, &drop);
  }
  Flush();
  QVERIFY2(dialogs_->ModalTexts().isEmpty(), qPrintable(dialogs_->ModalTexts().join('|')));
  QCOMPARE(form_->MDIChildCount(), 1);
  TMDIChild* again = form_->ActiveChild();
  QVERIFY(again);
  QCOMPARE(again->Caption(), target);
  QVERIFY(!again->EditMode);
  QCOMPARE(Lines(again->BoardLines()), Lines(played));
  // The entries stay entries: Ismét takes them away and leaves the puzzle as opened.
  QCOMPARE(Lines(again->Core().EntryLines()), Lines(entries));
  QVERIFY(!again->HasUnsavedChanges());
  form_->Ismt1Click();
  QCOMPARE(Lines(again->BoardLines()), Lines(opened));
}

void TestPositionFile::closeQuestionKeepsMoves_data() {
  QTest::addColumn<QString>("source");
  QTest::addColumn<int>("answer");
  for (const QString source : {"disk", "imported", "generated"}) {
    QTest::newRow(qPrintable(source + ", Igen")) << source << int(Answer::Yes);
    QTest::newRow(qPrintable(source + ", Nem")) << source << int(Answer::No);
    QTest::newRow(qPrintable(source + ", Mégse")) << source << int(Answer::Cancel);
  }
}

void TestPositionFile::closeQuestionKeepsMoves() {
  QFETCH(QString, source);
  QFETCH(int, answer);
  const QString example = QStringLiteral(TALVO_EXAMPLES "/konnyu.bv1");
  TMDIChild* w = nullptr;
  if (source == QStringLiteral("disk")) {
    w = OpenCopy(QStringLiteral("konnyu.bv1"));
  } else if (source == QStringLiteral("imported")) {
    // The puzzle as an 81-cell line.
    std::unique_ptr<talvo::PuzzleCore> core =
        talvo::KindForExtension(QStringLiteral(".bv1"))->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, example.toStdString()), talvo::ReadOutcome::Loaded);
    QString line;
    for (const std::string& row : core->BoardLines()) line += QString::fromStdString(row);
    QFile f(dir_->filePath(QStringLiteral("sor.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(line.toLatin1() + "\n");
    f.close();
    QVERIFY(form_->ImportPuzzleFile(f.fileName()));
    w = form_->ActiveChild();
  } else {
    // What Generálás opens: a puzzle made in memory, untitled.
    const talvo::PuzzleKind* kind = talvo::KindForExtension(QStringLiteral(".bv1"));
    std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, example.toStdString()), talvo::ReadOutcome::Loaded);
    w = form_->OpenUntitledPuzzle(*kind, *core);
  }
  Flush();
  QVERIFY(w);
  QPointer<TMDIChild> guard(w);
  const bool untitled = source != QStringLiteral("disk");
  const QByteArray puzzleBefore = untitled ? QByteArray() : ReadAll(w->Caption());
  QVERIFY(MakeMove(w));
  const std::vector<std::string> played = w->BoardLines();

  dialogs_->Clear();
  dialogs_->questionAnswers << Answer(answer);
  const QString puzzleFile = dir_->filePath(QStringLiteral("uj.bv1"));
  const QString positionFile = dir_->filePath(QStringLiteral("allas.bt1"));
  // A puzzle no file holds is saved as the puzzle first, then the position.
  if (untitled) dialogs_->saveAnswers << puzzleFile;
  dialogs_->saveAnswers << positionFile;
  form_->FileCloseItemClick();
  Flush();
  QCOMPARE(Questions(*dialogs_), 1);
  QCOMPARE(guard.isNull(), answer != int(Answer::Cancel));
  QCOMPARE(QFile::exists(positionFile), answer == int(Answer::Yes));
  QCOMPARE(QFile::exists(puzzleFile), untitled && answer == int(Answer::Yes));
  if (!untitled) QCOMPARE(ReadAll(dir_->filePath(QStringLiteral("konnyu.bv1"))), puzzleBefore);
  if (untitled && answer == int(Answer::Yes)) {
    // The puzzle file holds the puzzle alone: the move is not among its givens.
    std::unique_ptr<talvo::PuzzleCore> saved =
        talvo::KindForExtension(QStringLiteral(".bv1"))->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*saved, puzzleFile.toStdString()), talvo::ReadOutcome::Loaded);
    std::unique_ptr<talvo::PuzzleCore> original =
        talvo::KindForExtension(QStringLiteral(".bv1"))->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*original, example.toStdString()), talvo::ReadOutcome::Loaded);
    QCOMPARE(Lines(saved->BoardLines()), Lines(original->BoardLines()));
  }
  if (answer == int(Answer::Yes)) {
    QVERIFY(form_->OpenPuzzleFile(positionFile));
    Flush();
    QCOMPARE(Lines(form_->ActiveChild()->BoardLines()), Lines(played));
  }
  if (answer == int(Answer::Cancel)) {
    // Nothing is lost: the window holds the move and asks again.
    QCOMPARE(Lines(w->BoardLines()), Lines(played));
    QVERIFY(w->HasUnsavedChanges());
  }
}

void TestPositionFile::mentesWritesThePositionAgain() {
  TMDIChild* w = OpenCopy(QStringLiteral("otos.bv2"));
  QVERIFY(w);
  // In play Mentés and its button are offered: they keep the position.
  QVERIFY(form_->FileSaveItem->isEnabled());
  QVERIFY(form_->SaveBtn->isEnabled());
  QVERIFY(MakeMove(w));
  const QString target = dir_->filePath(QStringLiteral("otos.bt2"));
  dialogs_->saveAnswers << target;
  form_->FileSaveItemClick();
  QCOMPARE(w->Caption(), target);
  QVERIFY(!w->HasUnsavedChanges());
  QVERIFY(MakeMove(w));
  QVERIFY(w->HasUnsavedChanges());
  dialogs_->Clear();
  form_->FileSaveItemClick();
  QVERIFY(dialogs_->shown.isEmpty());
  QVERIFY(!w->HasUnsavedChanges());
  std::unique_ptr<talvo::PuzzleCore> core = talvo::KindForExtension(QStringLiteral(".bv2"))->makeCore();
  QCOMPARE(talvo::position::LoadPositionFile(*core, "bv2", target.toStdString()),
           talvo::ReadOutcome::Loaded);
  QCOMPARE(Lines(core->BoardLines()), Lines(w->BoardLines()));
  // The puzzle file itself is untouched.
  QCOMPARE(ReadAll(dir_->filePath(QStringLiteral("otos.bv2"))),
           ReadAll(QStringLiteral(TALVO_EXAMPLES "/otos.bv2")));
}

QTEST_MAIN(TestPositionFile)
#include "test_position_file.moc"
