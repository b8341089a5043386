// The spreadsheet object model: shared edges, one format per look, column runs, sheet names,
// the exports' opening, refused calls. What matters is checked in the written file, read
// back by an independent reader.

#include <QTemporaryDir>
#include <QtTest>

#include "Automation.h"
#include "XlsxFile.h"
#include "XlsxRead.h"

using namespace talvo::automation;

namespace {

// "B5 8 thick": Range("B5").Borders(8) := thick continuous (or thin, double, none).
void RunBorderStep(Application& app, const QString& step) {
  const QStringList w = step.split(' ');
  app.GetRange(w[0].toStdString()).Select();
  Border b = app.Selection().Borders(w[1].toInt());
  if (w[2] == "none") return b.SetLineStyle(xlLineStyleNone);
  b.SetLineStyle(w[2] == "double" ? xlDouble : xlContinuous);
  b.SetWeight(w[2] == "thin" ? xlThin : xlThick);
  b.SetColorIndex(xlAutomatic);
}

}  // namespace

class TestAutomationModel : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  XlsxBook WriteAndRead(const WorkBook& book) {
    const QString path = dir_.filePath(QStringLiteral("model.xlsx"));
    WriteXlsx(book, path.toStdString());
    return ReadXlsx(path);
  }

private slots:
  void init() { Application::Quit(); }

  void neighboursShareTheLine_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("borders");
    QTest::newRow("top of B5 is the bottom of B4") << QStringList{"B5 8 thick"} << "B4"
                                                   << "-,-,-,thick";
    QTest::newRow("and B5's own top") << QStringList{"B5 8 thick"} << "B5" << "-,thick,-,-";
    QTest::newRow("right of C is the left of D") << QStringList{"C2:C3 10 double"} << "D3"
                                                 << "double,-,-,-";
    QTest::newRow("the later call wins on both sides")
        << QStringList{"B4 9 thin", "B5 8 double"} << "B4" << "-,-,-,double";
    QTest::newRow("a region line over the inside lines")
        << QStringList{"A1:C3 11 thin", "A1:C3 12 thin", "B1:B3 10 thick"} << "C2"
        << "thick,thin,-,thin";
    QTest::newRow("a line taken away on both sides")
        << QStringList{"A1:B1 11 thin", "B1 7 none"} << "A1" << "-,-,-,-";
    QTest::newRow("a single cell has no inside lines") << QStringList{"B2 11 thin"} << "B2"
                                                       << "-,-,-,-";
  }
  void neighboursShareTheLine() {
    QFETCH(QStringList, steps);
    QFETCH(QString, cell);
    QFETCH(QString, borders);
    Application& app = OpenExportSheet("t.bv1");
    for (const QString& s : steps) RunBorderStep(app, s);
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Sheet().Borders(cell), borders);
  }

  void oneFormatPerLook() {
    Application& app = OpenExportSheet("t.cns");
    app.GetRange("A2:J11").Select();
    app.Selection().Interior().SetColorIndex(3);
    app.Selection().Interior().SetPattern(xlSolid);
    // Changing a look after it was used leaves the other cells as they were.
    app.GetRange("C3").Select();
    app.Selection().Interior().SetColorIndex(5);
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Sheet().Fill("C3"), QStringLiteral("FF0000FF"));
    QCOMPARE(book.Sheet().Fill("C4"), QStringLiteral("FFFF0000"));
    QCOMPARE(book.Sheet().Fill("J11"), QStringLiteral("FFFF0000"));
    QCOMPARE(book.Sheet().Fill("K11"), QString());
    // The default, red and blue.
    QCOMPARE(book.cellFormats, 3);
  }

  void paletteColours_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rgb");
    QTest::newRow("red") << 3 << "FFFF0000";
    QTest::newRow("green, not the library's 008000") << 4 << "FF00FF00";
    QTest::newRow("blue") << 5 << "FF0000FF";
    QTest::newRow("yellow") << 6 << "FFFFFF00";
    QTest::newRow("grey") << 15 << "FFC0C0C0";
    QTest::newRow("black, not the library's unset") << 1 << "FF000000";
  }
  void paletteColours() {
    QFETCH(int, index);
    QFETCH(QString, rgb);
    Application& app = OpenExportSheet("t.cns");
    app.GetRange("B2").Select();
    app.Selection().Interior().SetColorIndex(index);
    app.Selection().Interior().SetPattern(xlSolid);
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Sheet().Fill("B2"), rgb);
  }

  void columnWidthsDoNotOverlap() {
    Application& app = OpenExportSheet("t.grl");
    SizeAllCells(app, 3, 20);
    app.GetRange("C1:D1").SetColumnWidth(10);
    app.GetRange("A4").SetRowHeight(30);
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const XlsxSheet& s = book.Sheet();
    QCOMPARE(s.Width(2), FileWidth(3));
    QCOMPARE(s.Width(3), FileWidth(10));
    QCOMPARE(s.Width(4), FileWidth(10));
    QCOMPARE(s.Width(5), FileWidth(3));
    QCOMPARE(s.Width(kMaxColumns), FileWidth(3));
    int lastMax = 0;
    for (const QJsonValue& w : s.widths) {
      QVERIFY(w.toArray()[0].toInt() > lastMax);
      lastMax = w.toArray()[1].toInt();
    }
    QCOMPARE(s.Height(1), 20.0);
    QCOMPARE(s.Height(4), 30.0);
  }

  void sheetNames_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sheetName");
    QTest::newRow("as it is") << "konnyu.bv1" << "konnyu.bv1";
    QTest::newRow("accents") << "Mentett állás" << "Mentett állás";
    QTest::newRow("forbidden characters") << "a[1]:b*c?d.grl" << "a_1__b_c_d.grl";
    QTest::newRow("31 characters at most") << "abcdefghijklmnopqrstuvwxyz0123456789.cns"
                                           << "abcdefghijklmnopqrstuvwxyz01234";
    QTest::newRow("31 accented characters") << QString(40, QChar(0x151)) << QString(31, QChar(0x151));
    QTest::newRow("apostrophe at an end") << "'x.bv2'" << "_x.bv2_";
  }
  void sheetNames() {
    QFETCH(QString, fileName);
    QFETCH(QString, sheetName);
    Application& app = OpenExportSheet(fileName.toStdString());
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Names(), QStringList{sheetName});
    QCOMPARE(book.Sheet().Value("A1").toString(), fileName);
  }

  void laterExportsAddTheirSheet() {
    OpenExportSheet("a.bv1");
    Application& app = OpenExportSheet("b.cns");
    QCOMPARE(&app, &Application::Attach());
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Names(), (QStringList{"b.cns", "a.bv1"}));
    QCOMPARE(book.active, QStringLiteral("b.cns"));
    QCOMPARE(book.Sheet(0).Value("A1").toString(), QStringLiteral("b.cns"));
    QCOMPARE(book.Sheet(1).Value("A1").toString(), QStringLiteral("a.bv1"));
  }

  void aNameTakenStartsANewInstance() {
    OpenExportSheet("a.bv1");
    Application& app = OpenExportSheet("A.BV1");
    QCOMPARE(app.WorkSheets().Count(), 1);
    QCOMPARE(app.WorkSheets().Item(1).Name(), std::string("A.BV1"));
  }

  void valuesAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("a whole number's text") << "12" << QVariant(12);
    QTest::newRow("a blank stays a text") << " " << QVariant(" ");
    QTest::newRow("a file name") << "12.bv1" << QVariant("12.bv1");
  }
  void valuesAsTyped() {
    QFETCH(QString, text);
    QFETCH(QVariant, read);
    Application& app = OpenExportSheet("t.grl");
    app.Cells(3, 2).SetValue(text.toStdString());
    const XlsxBook book = WriteAndRead(app.ActiveWorkBook());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Sheet().Value("B3"), read);
  }

  void refusedCalls_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("row 0") << 0;
    QTest::newRow("no such address") << 1;
    QTest::newRow("column past XFD") << 2;
    QTest::newRow("border index 13") << 3;
    QTest::newRow("colour index 57") << 4;
    QTest::newRow("the last sheet deleted") << 5;
    QTest::newRow("no workbook to attach to") << 6;
  }
  void refusedCalls() {
    QFETCH(int, which);
    Application& app = OpenExportSheet("t.bv1");
    auto call = [&] {
      switch (which) {
        case 0: app.Cells(0, 1); break;
        case 1: app.GetRange("A2:I"); break;
        case 2: app.GetRange("XFE1"); break;
        case 3: app.Selection().Borders(13); break;
        case 4: app.Selection().Interior().SetColorIndex(57); break;
        case 5: app.WorkSheets().Item(1).Delete(); break;
        case 6: Application::Quit(); Application::Attach(); break;
      }
    };
    QVERIFY_THROWS_EXCEPTION(AutomationError, call());
  }
};

QTEST_GUILESS_MAIN(TestAutomationModel)
#include "test_automation_model.moc"
