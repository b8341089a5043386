// The frame's Nyomtatás..., Nyomtatási kép and Exportálás PDF-be...: the items where they
// belong, the PDF read back (pages, text, no raster image), the print dialog and the
// preview scripted through the dialog service, and the settings remembered.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "Childwin.h"
#include "FrameTestUtil.h"
#include "BoardDrawing.h"
#include "Magic1Core.h"
#include "Main.h"
#include "NegySzinMap.h"
#include "PuzzleCore.h"
#include "MagicWindow.h"
#include "PdfRead.h"
#include "PlayOptions.h"
#include "PuzzleKinds.h"
#include "MapColours.h"
#include "ScriptedDialogs.h"

using frametest::Settle;

namespace {

QString Example(const char* name) { return QStringLiteral(TALVO_EXAMPLES "/") + QLatin1String(name); }

// The board's digits (givens), row by row, as words.
QStringList Digits(const QStringList& lines) {
  QStringList digits;
  for (const QString& line : lines)
    for (QChar ch : line)
      if (ch.isDigit()) digits << QString(ch);
  return digits;
}

const QStringList kKonnyu = {"7.....923", "293....8.", "84...9..6", "4.85.723.", "32.8.67.5",
                             ".7.9.26.8", "687.513..", "9.276...4", "5.4...867"};

}  // namespace

class TestPrintWindow : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() { QVERIFY(dir_.isValid()); }

  void itemsFollowTheExports() {
    TMainForm form;
    const QList<QAction*> items = form.File1Menu->actions();
    const int after = items.indexOf(form.Exportlsmsformtumba1);
    QCOMPARE(items.indexOf(form.N39), after + 1);
    QCOMPARE(items.indexOf(form.Nyomtats1), after + 2);
    QCOMPARE(items.indexOf(form.Nyomtatsikp1), after + 3);
    QCOMPARE(items.indexOf(form.ExportlsPDFbe1), after + 4);
    QCOMPARE(items.indexOf(form.N1), after + 5);
    QCOMPARE(form.Nyomtats1->text(), QStringLiteral("&Nyomtatás..."));
    QCOMPARE(form.Nyomtatsikp1->text(), QStringLiteral("Nyomtatási &kép"));
    QCOMPARE(form.ExportlsPDFbe1->text(), QStringLiteral("Exportálás &PDF-be..."));
    // Ctrl+P stays STOP!'s.
    QVERIFY(form.Nyomtats1->shortcut() != form.STOP1->shortcut());
    for (QAction* a : {form.Nyomtats1, form.Nyomtatsikp1, form.ExportlsPDFbe1}) QVERIFY(!a->isEnabled());
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    Settle();
    for (QAction* a : {form.Nyomtats1, form.Nyomtatsikp1, form.ExportlsPDFbe1}) QVERIFY(a->isEnabled());
  }

  // The PDF holds the givens in reading order, its solution page the solved board whose
  // givens are the puzzle's; the boards are vectors.
  void pdfOfAMagicSquareWithItsSolution() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    Settle();
    const QString pdf = dir_.filePath(QStringLiteral("konnyu.pdf"));
    dialogs.onModal = [](QDialog* d) {
      if (auto* box = d->findChild<QCheckBox*>(QStringLiteral("Solutions"))) box->setChecked(true);
    };
    dialogs.saveAnswers << pdf;
    form.ExportlsPDFbe1->trigger();
    Settle();
    QCOMPARE(dialogs.shown.first().name, QStringLiteral("PdfOptions"));
    QCOMPARE(pdfread::Pages(pdf), 2);
    QCOMPARE(pdfread::Images(pdf), 0);
    const QStringList puzzle = pdfread::Words(pdf, 1, 1);
    QCOMPARE(puzzle.first(), QStringLiteral("konnyu.bv1"));
    // Then the page's number.
    QCOMPARE(puzzle.mid(1, puzzle.size() - 2), Digits(kKonnyu));
    QCOMPARE(puzzle.last(), QStringLiteral("1"));
    const QStringList solution = pdfread::Words(pdf, 2, 2);
    QCOMPARE(solution.mid(0, 3), (QStringList{"konnyu.bv1", "–", "megoldás"}));
    const QStringList digits = solution.mid(3, solution.size() - 4);
    QCOMPARE(digits.size(), 81);
    for (int i = 0; i < 81; ++i) {
      const QChar given = kKonnyu[i / 9][i % 9];
      if (given != '.') QCOMPARE(digits[i], QString(given));
    }
    // Every row holds 1..9.
    for (int r = 0; r < 9; ++r) {
      QStringList row = digits.mid(r * 9, 9);
      row.sort();
      QCOMPARE(row, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }
  }

  // With "Az eddigi lépésekkel" the position is printed: the givens and the moves made.
  void pdfOfThePosition() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    QVERIFY(form.OpenPuzzleFile(Example("konnyu.bv1")));
    Settle();
    auto* w = qobject_cast<TBuvosNegyzetCHild*>(form.ActiveChild());
    QVERIFY(w);
    QVERIFY(w->Core().PlaceDigit(1, 2, 5, false));
    w->DrawBoard();
    const QString pdf = dir_.filePath(QStringLiteral("position.pdf"));
    dialogs.onModal = [](QDialog* d) {
      d->findChild<QCheckBox*>(QStringLiteral("Solutions"))->setChecked(false);
      d->findChild<QCheckBox*>(QStringLiteral("Moves"))->setChecked(true);
    };
    dialogs.saveAnswers << pdf;
    form.ExportlsPDFbe1->trigger();
    Settle();
    QCOMPARE(pdfread::Pages(pdf), 1);
    QStringList expected = Digits(kKonnyu);
    expected.insert(1, QStringLiteral("5"));
    QCOMPARE(pdfread::Words(pdf, 1, 1).mid(1), expected);
    // Without it, the puzzle as it was given.
    dialogs.onModal = [](QDialog* d) { d->findChild<QCheckBox*>(QStringLiteral("Moves"))->setChecked(false); };
    dialogs.saveAnswers << pdf;
    dialogs.confirmAnswers << true;
    form.ExportlsPDFbe1->trigger();
    Settle();
    QCOMPARE(pdfread::Words(pdf, 1, 1).mid(1), Digits(kKonnyu));
  }

  // The paper, orientation and solution page chosen are the next dialog's start.
  void settingsAreRemembered() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    QVERIFY(form.OpenPuzzleFile(Example("hatos.bv2")));
    Settle();
    const QString pdf = dir_.filePath(QStringLiteral("hatos.pdf"));
    dialogs.onModal = [](QDialog* d) {
      auto* paper = d->findChild<QComboBox*>(QStringLiteral("Paper"));
      auto* orientation = d->findChild<QComboBox*>(QStringLiteral("Orientation"));
      paper->setCurrentIndex(paper->findData(static_cast<int>(QPageSize::Letter)));
      orientation->setCurrentIndex(1);
      d->findChild<QCheckBox*>(QStringLiteral("Solutions"))->setChecked(false);
    };
    dialogs.saveAnswers << pdf;
    form.ExportlsPDFbe1->trigger();
    Settle();
    QCOMPARE(pdfread::Pages(pdf), 1);
    QCOMPARE(pdfread::PageSize(pdf), QStringLiteral("792 x 612"));

    int paper = -1;
    int orientation = -1;
    dialogs.onModal = [&](QDialog* d) {
      paper = d->findChild<QComboBox*>(QStringLiteral("Paper"))->currentData().toInt();
      orientation = d->findChild<QComboBox*>(QStringLiteral("Orientation"))->currentIndex();
    };
    dialogs.modalResults << QDialog::Rejected;
    form.ExportlsPDFbe1->trigger();
    Settle();
    QCOMPARE(paper, static_cast<int>(QPageSize::Letter));
    QCOMPARE(orientation, 1);
  }

  // Nyomtatás goes through the system's print dialog; here it prints into a PDF file.
  void printDialogScripted() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    QVERIFY(form.OpenPuzzleFile(Example("kicsi.cns")));
    Settle();
    const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
    dialogs.onModal = [&](QDialog* d) {
      auto* dialog = qobject_cast<QPrintDialog*>(d);
      QVERIFY(dialog);
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(pdf);
      dialog->findChild<QCheckBox*>(QStringLiteral("Solutions"))->setChecked(true);
    };
    form.Nyomtats1->trigger();
    Settle();
    QCOMPARE(dialogs.shown.first().name, QStringLiteral("PrintDialog"));
    QCOMPARE(pdfread::Pages(pdf), 2);
    QCOMPARE(pdfread::Images(pdf), 0);
    // The solution page names a colour letter for every area.
    QStringList letters = pdfread::Words(pdf, 2, 2).mid(3);
    QCOMPARE(letters.takeLast(), QStringLiteral("2"));
    QVERIFY(!letters.isEmpty());
    for (const QString& letter : letters)
      QVERIFY2(QStringList({"P", "Z", "K", "S"}).contains(letter), qPrintable(letter));
  }

  // Nyomtatási kép paints its pages into the preview; its tool bar switches the solution
  // page on and off.
  void previewScripted() {
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    QVERIFY(form.OpenPuzzleFile(Example("fa15.grl")));
    Settle();
    QList<int> pages;
    dialogs.onModal = [&](QDialog* d) {
      QVERIFY(qobject_cast<QPrintPreviewDialog*>(d));
      auto* widget = d->findChild<QPrintPreviewWidget*>();
      auto* solutions = d->findChild<QAction*>(QStringLiteral("Solutions"));
      QVERIFY(widget && solutions);
      solutions->setChecked(false);
      widget->updatePreview();
      pages << widget->pageCount();
      solutions->setChecked(true);
      pages << widget->pageCount();
    };
    form.Nyomtatsikp1->trigger();
    Settle();
    QCOMPARE(dialogs.shown.first().name, QStringLiteral("PrintPreview"));
    QCOMPARE(pages, (QList<int>{1, 2}));
  }

  // The board drawing's screen colours and cursor: the map's given red area in the window's
  // red (a light tint on paper), the cursor's magenta frame (black on paper), the magic
  // square's entries green.
  void screenStyle() {
    talvo::fourcolour::TNegySzinMap map;
    QCOMPARE(talvo::LoadPuzzleFile(map, Example("kicsi.cns").toStdString()), talvo::ReadOutcome::Loaded);
    auto draw = [](const talvo::PuzzleCore& core, const talvo::drawing::BoardStyle& style) {
      const auto drawing = talvo::drawing::DrawingFor(core, nullptr, style);
      QImage image(drawing->SizeAt(20).toSize() + QSize(1, 1), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter p(&image);
      drawing->Draw(p, QPointF(0, 0), 20);
      return image;
    };
    talvo::drawing::BoardStyle screen;
    screen.screenColours = true;
    screen.cursorRow = 1;
    screen.cursorColumn = 1;
    talvo::drawing::BoardStyle paper = screen;
    paper.screenColours = false;
    // Area A (red) is the cell in row 2, column 2; its corner lies clear of its letter.
    const QImage onScreen = draw(map, screen);
    const QImage onPaper = draw(map, paper);
    QCOMPARE(QColor(onScreen.pixel(22, 22)), QColor(255, 0, 0));
    QCOMPARE(QColor(onPaper.pixel(22, 22)), QColor(255, 205, 205));
    QCOMPARE(QColor(onScreen.pixel(2, 10)), QColor(255, 0, 255));
    QCOMPARE(QColor(onPaper.pixel(2, 10)), QColor(Qt::black));

    talvo::magic::Magic1Core square;
    QCOMPARE(talvo::LoadPuzzleFile(square, Example("konnyu.bv1").toStdString()), talvo::ReadOutcome::Loaded);
    QVERIFY(square.PlaceDigit(1, 2, 5, false));
    auto green = [](const QImage& image) {
      int count = 0;
      for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) {
          const QColor c = image.pixel(x, y);
          if (c.green() > 120 && c.red() < 100 && c.blue() < 100) ++count;
        }
      return count;
    };
    screen.moves = paper.moves = true;
    screen.cursorRow = paper.cursorRow = 0;
    QVERIFY(green(draw(square, screen)) > 5);
    QCOMPARE(green(draw(square, paper)), 0);
  }

  // Every kind's row of the table of kinds makes its board's drawing, and the screen colours
  // of the map follow the palette the window shows: with the colour-blind-safe option the
  // red area is that palette's red, with its letter in the palette's light ink.
  void drawingPerKind_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("magic 1") << QStringLiteral("konnyu.bv1") << QSizeF(180, 180);
    QTest::newRow("map") << QStringLiteral("kicsi.cns") << QSizeF(20 * 6, 20 * 5);
    QTest::newRow("magic 2") << QStringLiteral("hetes.bv2") << QSizeF(140, 140);
    // The clue areas come on top of the 5 x 5 board.
    QTest::newRow("picture") << QStringLiteral("gyemant5.grl") << QSizeF();
  }
  void drawingPerKind() {
    QFETCH(QString, file);
    QFETCH(QSizeF, size);
    const talvo::PuzzleKind* kind = talvo::KindsForName(file).front();
    const std::unique_ptr<talvo::PuzzleCore> core = kind->makeCore();
    QCOMPARE(talvo::LoadPuzzleFile(*core, Example(file.toLatin1().constData()).toStdString()), talvo::ReadOutcome::Loaded);
    QVERIFY(kind->makeDrawing);
    const auto drawing = talvo::drawing::DrawingFor(*core);
    QVERIFY(drawing);
    if (size.isEmpty()) {
      QVERIFY(drawing->SizeAt(20).width() > 100 && drawing->SizeAt(20).height() > 100);
    } else {
      QCOMPARE(drawing->SizeAt(20), size);
    }
  }
  void screenColoursFollowThePalette() {
    talvo::fourcolour::TNegySzinMap map;
    QCOMPARE(talvo::LoadPuzzleFile(map, Example("kicsi.cns").toStdString()), talvo::ReadOutcome::Loaded);
    talvo::drawing::BoardStyle screen;
    screen.screenColours = true;
    auto redAt = [&map, &screen] {
      const auto drawing = talvo::drawing::DrawingFor(map, nullptr, screen);
      QImage image(drawing->SizeAt(20).toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter p(&image);
      drawing->Draw(p, QPointF(0, 0), 20);
      return QColor(image.pixel(22, 22));
    };
    const bool was = talvo::OptionOn(talvo::PlayOption::ColourMarks);
    talvo::SetOption(talvo::PlayOption::ColourMarks, false);
    QCOMPARE(redAt(), QColor(255, 0, 0));
    talvo::SetOption(talvo::PlayOption::ColourMarks, true);
    const QColor safe = redAt();
    talvo::SetOption(talvo::PlayOption::ColourMarks, was);
    QCOMPARE(safe, talvo::fourcolour::SafeColour(1));
  }

private:
  QTemporaryDir dir_;
};

QTEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"
