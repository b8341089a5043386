// The four kinds' exports, through the export tool (the open command's way into a window,
// the window's ExportToExcel) and read back by an independent reader; and an export's run
// inside the program: the workbook kept between exports, the temporary file, the handler,
// the error reports.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "Childwin.h"
#include "ExcelHost.h"
#include "Main.h"
#include "ScriptedDialogs.h"
#include "XlsxRead.h"

namespace {

struct ToolRun {
  int exitCode = -1;
  QString err;
};

ToolRun RunExportTool(const QString& file, const QString& out) {
  QProcess p;
  p.start(QStringLiteral(TALVO_EXPORT_TOOL), {file, out});
  ToolRun r;
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// The style a board cell's side should have: `outer` on the frame, `thick` on a heavy line,
// thin elsewhere. Sides: 0 left, 1 top, 2 right, 3 bottom.
QString ExpectedSide(int col, int row, int side, int c1, int r1, int c2, int r2,
                     const QList<int>& thickAfterCols, const QList<int>& thickAfterRows,
                     const QString& inner = QStringLiteral("thin")) {
  const int c = side == 0 ? col - 1 : col;  // the line lies after column c / row r
  const int r = side == 1 ? row - 1 : row;
  if (side == 0 || side == 2) {
    if (c == c1 - 1 || c == c2) return QStringLiteral("double");
    return thickAfterCols.contains(c) ? QStringLiteral("thick") : inner;
  }
  if (r == r1 - 1 || r == r2) return QStringLiteral("double");
  return thickAfterRows.contains(r) ? QStringLiteral("thick") : inner;
}

QString ExpectedBorders(int col, int row, int c1, int r1, int c2, int r2,
                        const QList<int>& thickCols, const QList<int>& thickRows) {
  QStringList sides;
  for (int s = 0; s < 4; ++s)
    sides << ExpectedSide(col, row, s, c1, r1, c2, r2, thickCols, thickRows);
  return sides.join(',');
}

}  // namespace

class TestExport : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  XlsxBook Export(const QString& file) {
    const QString out = dir_.filePath(QFileInfo(file).fileName() + QStringLiteral(".xlsx"));
    const ToolRun run = RunExportTool(file, out);
    XlsxBook book;
    if (run.exitCode != 0) {
      book.error = QStringLiteral("export tool: %1 %2").arg(run.exitCode).arg(run.err);
      return book;
    }
    return ReadXlsx(out);
  }

private slots:
  void magicSquare1() {
    const QString file = QStringLiteral(TALVO_EXAMPLES "/konnyu.bv1");
    const XlsxBook book = Export(file);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Names(), QStringList{"konnyu.bv1"});
    const XlsxSheet& s = book.Sheet();
    QCOMPARE(s.Value("A1").toString(), QStringLiteral("konnyu.bv1"));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = in.readAll().split('\n');
    for (int r = 1; r <= 9; ++r)
      for (int c = 1; c <= 9; ++c) {
        const char ch = lines[r - 1][c - 1];
        const QVariant expected = ch >= '1' && ch <= '9' ? QVariant(ch - '0') : QVariant(" ");
        QCOMPARE(s.Value(At(c, r + 1)), expected);
        QCOMPARE(s.Borders(At(c, r + 1)),
                 ExpectedBorders(c, r + 1, 1, 2, 9, 10, {3, 6}, {4, 7}));
        QCOMPARE(s.Align(At(c, r + 1)), QStringLiteral("center"));
      }
    // Outside the board a line is only the frame's or a region line's other side.
    QCOMPARE(s.Borders("J5"), QStringLiteral("double,-,-,-"));
    QCOMPARE(s.Borders("D11"), QStringLiteral("-,double,-,-"));
    for (int c : {1, 9, 10, 300}) QCOMPARE(s.Width(c), FileWidth(3));
    for (int r : {1, 2, 10}) QCOMPARE(s.Height(r), 20.0);
    QCOMPARE(s.selection, QStringLiteral("A1"));
  }

  void magicSquare2ShadesBothDiagonals() {
    const XlsxBook book = Export(QStringLiteral(TALVO_EXAMPLES "/hetes.bv2"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const XlsxSheet& s = book.Sheet();
    QCOMPARE(book.Names(), QStringList{"hetes.bv2"});
    QCOMPARE(s.Value("A1").toString(), QStringLiteral("hetes.bv2"));
    const QStringList shaded = {"A2", "B3", "C4", "D5", "E6", "F7", "G8",
                                "A8", "B7", "C6", "E4", "F3", "G2"};
    for (int r = 2; r <= 8; ++r)
      for (int c = 1; c <= 7; ++c) {
        const QString at = At(c, r);
        QCOMPARE(s.Fill(at), shaded.contains(at) ? QStringLiteral("FFC0C0C0") : QString());
        QCOMPARE(s.Borders(at), ExpectedBorders(c, r, 1, 2, 7, 8, {}, {}));
        QVERIFY(!s.Value(at).isNull());
      }
    QCOMPARE(s.Fill("H8"), QString());
    QCOMPARE(s.Width(8), FileWidth(3));
    QCOMPARE(s.Height(8), 20.0);
  }

  void pictureClueLayoutAndThickLines() {
    // 20 x 20, five clue cells a row and a column: 2 x 2 blocks in every other pair.
    const XlsxBook book = Export(QStringLiteral(TALVO_FIXTURES "/automation/blocks20.grl"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const XlsxSheet& s = book.Sheet();
    QCOMPARE(book.Names(), QStringList{"blocks20.grl"});
    QCOMPARE(s.Value("A1").toString(), QStringLiteral("blocks20.grl"));
    // Row 1's clues end in E7, column 1's in F6; rows and columns 3 and 4 hold "0".
    for (int c = 1; c <= 5; ++c) {
      QCOMPARE(s.Value(At(c, 7)), QVariant(2));
      QCOMPARE(s.Value(At(c, 9)), QVariant());
    }
    for (int r = 2; r <= 6; ++r) {
      QCOMPARE(s.Value(At(6, r)), QVariant(2));
      QCOMPARE(s.Value(At(8, r)), QVariant());
    }
    // The board F7:Y26: thick after board columns 5, 10, 15 (J, O, T) and rows 5, 10, 15.
    for (int r = 7; r <= 26; ++r)
      for (int c = 6; c <= 25; ++c)
        QCOMPARE(s.Borders(At(c, r)), ExpectedBorders(c, r, 6, 7, 25, 26, {10, 15, 20}, {11, 16, 21}));
    // The thick column lines run up through the column clues from row 2 ...
    for (int c : {10, 15, 20}) {
      for (int r = 2; r <= 6; ++r)
        QVERIFY2(s.Borders(At(c, r)).split(',')[2] == "thick", qPrintable(At(c, r)));
      QCOMPARE(s.Borders(At(c, 1)).split(',')[2], QStringLiteral("-"));
    }
    // ... the thick row lines from column A through the row clues.
    for (int m : {12, 17, 22})
      for (int c = 1; c <= 5; ++c) QCOMPARE(s.Borders(At(c, m)).split(',')[1], QStringLiteral("thick"));
    QCOMPARE(s.Borders("Z12").split(',')[1], QStringLiteral("-"));
    for (const QString at : {"E7", "F6", "F7", "Y26"}) QCOMPARE(s.FontSize(at), 7.0);
    QCOMPARE(s.Align("F7"), QStringLiteral("center"));
    for (int c : {1, 25, 100}) QCOMPARE(s.Width(c), FileWidth(1.5));
    for (int r : {1, 7, 26}) QCOMPARE(s.Height(r), 10.0);
  }

  void mapFillsAndAreaLines() {
    // 27 x 3: areas A, 1, B, 2, C, 3, D, 4, 5 of three columns each above 6, and 7 | 8 below.
    const XlsxBook book = Export(QStringLiteral(TALVO_FIXTURES "/automation/wide27.cns"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const XlsxSheet& s = book.Sheet();
    QCOMPARE(book.Names(), QStringList{"wide27.cns"});
    QCOMPARE(s.Value("A1").toString(), QStringLiteral("wide27.cns"));
    const QString fills[9] = {"FFFF0000", {}, "FF00FF00", {}, "FF0000FF", {}, "FFFFFF00", {}, {}};
    for (int c = 1; c <= 27; ++c) {
      QCOMPARE(s.Fill(At(c, 2)), fills[(c - 1) / 3]);
      QCOMPARE(s.Fill(At(c, 3)), QString());
      QCOMPARE(s.Align(At(c, 3)), QStringLiteral("center"));
      QCOMPARE(s.Value(At(c, 2)), QVariant());
    }
    QCOMPARE(s.Borders("A2"), QStringLiteral("double,double,-,thin"));
    QCOMPARE(s.Borders("C2"), QStringLiteral("-,double,thin,thin"));
    QCOMPARE(s.Borders("D2"), QStringLiteral("thin,double,-,thin"));
    QCOMPARE(s.Borders("AA2"), QStringLiteral("-,double,double,thin"));
    QCOMPARE(s.Borders("B3"), QStringLiteral("-,thin,-,thin"));
    QCOMPARE(s.Borders("M4"), QStringLiteral("-,thin,thin,double"));
    QCOMPARE(s.Borders("N4"), QStringLiteral("thin,thin,-,double"));
    QCOMPARE(s.Borders("AA4"), QStringLiteral("-,thin,double,double"));
    QCOMPARE(s.Borders("AB3"), QStringLiteral("double,-,-,-"));
    QCOMPARE(s.Width(27), FileWidth(3));
    QCOMPARE(s.Height(4), 20.0);
  }

  void rejectedFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad contents") << QStringLiteral(TALVO_FIXTURES "/magic/eight_lines.bv1")
                                  << QStringLiteral("Hibás file!");
    QTest::newRow("no such file") << QStringLiteral(TALVO_FIXTURES "/nincs.bv1")
                                  << QStringLiteral("A file nem nyitható meg");
    // A pipe is no file; the tool must not wait on it for a writer.
    const QString fifo = dir_.filePath(QStringLiteral("cso.bv1"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
      QTest::newRow("pipe") << fifo << QStringLiteral("A file nem nyitható meg");
  }
  void rejectedFile() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString out = dir_.filePath(QStringLiteral("rejected.xlsx"));
    const ToolRun run = RunExportTool(file, out);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(out));
  }

  // An OUT.xlsx that cannot be written: the report names it and says why; an existing file
  // stays byte for byte and nothing else is left in its folder.
  void unwritableOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("existing");  // 0 none, 1 a read-only file, 2 a folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << QStringLiteral("nincs/ki.xlsx") << 0
                                    << QStringLiteral("A mappa nem létezik.");
    QTest::newRow("read-only file") << QStringLiteral("vedett.xlsx") << 1
                                    << QStringLiteral("A file írásvédett.");
    QTest::newRow("a folder") << QStringLiteral("mappa.xlsx") << 2
                              << QStringLiteral("A név nem közönséges file-t jelöl.");
  }
  void unwritableOut() {
    QFETCH(QString, name);
    QFETCH(int, existing);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString out = folder.filePath(name);
    // A workbook, which the tool would replace if it could.
    const QByteArray old = QByteArray("PK\x03\x04", 4) + "régi tartalom";
    if (existing == 1) {
      QFile f(out);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(old);
      f.close();
      QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    if (existing == 2) QVERIFY(QDir(folder.path()).mkdir(name));
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const ToolRun run = RunExportTool(QStringLiteral(TALVO_EXAMPLES "/konnyu.bv1"), out);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("A file nem menthető: ") + QDir::toNativeSeparators(out)),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    if (existing == 1) {
      QFile f(out);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), old);
    }
    if (existing == 2) QVERIFY(QFileInfo(out).isDir());
  }

  // An existing workbook at OUT.xlsx is replaced whole by the new one and keeps its mode.
  void existingOutIsReplacedKeepingItsMode() {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("regi.xlsx"));
    {
      QFile f(out);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // An older workbook's first bytes: the tools replace only a workbook.
      f.write(QByteArray("PK\x03\x04", 4) + "régi munkafüzet");
    }
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(out, mode));
    const ToolRun run = RunExportTool(QStringLiteral(TALVO_EXAMPLES "/otos.bv2"), out);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QFile::permissions(out) & 0x7077, mode);  // without the ...User bits
    const XlsxBook book = ReadXlsx(out);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Names(), QStringList{"otos.bv2"});
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"regi.xlsx"});
  }

  // ---- inside the program ----

  void init() { talvo::automation::Application::Quit(); }

  // Each export is a new instance's workbook: the earlier exports' sheets are not in it.
  void everyExportIsAWorkbookOfItsOwn() {
    talvo::ScriptedDialogService dialogs;
    QStringList handed;
    auto before = talvo::automation::SetOpenHandler([&](const QString& f) {
      handed << f;
      return true;
    });
    {
      TMainForm form;
      form.OpenPuzzleFile(QStringLiteral(TALVO_EXAMPLES "/otos.bv2"));
      form.ActiveChild()->ExportToExcel();
      form.OpenPuzzleFile(QStringLiteral(TALVO_EXAMPLES "/kicsi.cns"));
      form.ExporWordbe1Click();
    }
    talvo::automation::SetOpenHandler(before);
    QCOMPARE(handed.size(), 2);
    QVERIFY(handed[0] != handed[1]);
    for (const QString& f : handed) {
      QCOMPARE(QFileInfo(f).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
      QVERIFY(f.endsWith(".xlsx"));
    }
    QCOMPARE(ReadXlsx(handed[0]).Names(), QStringList{"otos.bv2"});
    QCOMPARE(ReadXlsx(handed[1]).Names(), QStringList{"kicsi.cns"});
    QVERIFY(dialogs.shown.isEmpty());
    for (const QString& f : handed) QFile::remove(f);
  }

  void noHandlerSaysWhereTheFileIs() {
    talvo::ScriptedDialogService dialogs;
    auto before = talvo::automation::SetOpenHandler([](const QString&) { return false; });
    const bool ok = talvo::automation::RunExport(nullptr, QStringLiteral("/x/y/z.bv1"),
                                                 [](talvo::automation::Application&) {});
    talvo::automation::SetOpenHandler(before);
    QVERIFY(ok);
    const QString file = talvo::automation::LastWrittenFile();
    QVERIFY(QFile::exists(file));
    // Written, so no error: the message window says where the file is.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("modal"));
    QCOMPARE(dialogs.shown[0].name, QStringLiteral("frmSzoveg"));
    QVERIFY2(dialogs.shown[0].text.contains(QDir::toNativeSeparators(file)),
             qPrintable(dialogs.shown[0].text));
    QFile::remove(file);
  }

  // The program's own handler on a desktop whose table names no program for spreadsheets
  // (or names one): the desktop's opener starts and "succeeds" either way, so the table
  // decides whether the report says where the file is.
  void desktopHandlerAsksForASpreadsheetProgram_data() {
    QTest::addColumn<QByteArray>("defaultProgram");
    QTest::addColumn<bool>("reported");
    QTest::newRow("none") << QByteArray() << true;
    QTest::newRow("a spreadsheet program") << QByteArray("calc.desktop") << false;
  }
  void desktopHandlerAsksForASpreadsheetProgram() {
    QFETCH(QByteArray, defaultProgram);
    QFETCH(bool, reported);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QFile query(bin.filePath(QStringLiteral("xdg-mime")));
    QVERIFY(query.open(QIODevice::WriteOnly));
    query.write("#!/bin/sh\n[ \"$1 $2 $3\" = \"query default "
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\" ] && "
                "echo '" + defaultProgram + "'\nexit 0\n");
    query.close();
    QVERIFY(query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    talvo::ScriptedDialogService dialogs;
    QStringList handed;
    auto before = talvo::automation::SetOpenHandler(
        talvo::automation::DesktopOpenHandler([&](const QString& f) {
          handed << f;
          return true;
        }));
    const bool ok = talvo::automation::RunExport(nullptr, QStringLiteral("otos.bv2"),
                                                 [](talvo::automation::Application&) {});
    talvo::automation::SetOpenHandler(before);
    qputenv("PATH", path);
    QVERIFY(ok);
    const QString file = talvo::automation::LastWrittenFile();
    QVERIFY(QFile::exists(file));
    QFile::remove(file);
    if (!reported) {
      QCOMPARE(handed, QStringList{file});
      QVERIFY(dialogs.shown.isEmpty());
      return;
    }
    QVERIFY(handed.isEmpty());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("modal"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("A munkafüzetet egy program sem nyitotta meg. "
                                                   "A file helye: ") +
                                        QDir::toNativeSeparators(file));
  }

  void aFailedCallEndsWithTheErrorReportAndKeepsWhatWasWritten() {
    talvo::ScriptedDialogService dialogs;
    QStringList handed;
    auto before = talvo::automation::SetOpenHandler([&](const QString& f) {
      handed << f;
      return true;
    });
    const bool ok = talvo::automation::RunExport(
        nullptr, QStringLiteral("z.grl"), [](talvo::automation::Application& app) {
          app.Cells(2, 1).SetValue(7.0);
          app.GetRange("A2:");
          app.Cells(3, 1).SetValue(8.0);
        });
    talvo::automation::SetOpenHandler(before);
    QVERIFY(!ok);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("error"));
    QVERIFY(dialogs.shown[0].text.contains("A2:"));
    QCOMPARE(handed.size(), 1);
    const XlsxBook book = ReadXlsx(handed[0]);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.Sheet().Value("A1").toString(), QStringLiteral("z.grl"));
    QCOMPARE(book.Sheet().Value("A2"), QVariant(7));
    QCOMPARE(book.Sheet().Value("A3"), QVariant());
    QFile::remove(handed[0]);
  }
  // A temporary folder that cannot take the workbook: the report names the file it would
  // have been and says why; no program is handed anything.
  void unusableTemporaryFolder_data() {
    QTest::addColumn<bool>("plainFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false << QStringLiteral("A mappa nem létezik.");
    QTest::newRow("a plain file") << true << QStringLiteral("A mappa nem létezik.");
  }
  void unusableTemporaryFolder() {
    QFETCH(bool, plainFile);
    QFETCH(QString, reason);
    const QString tmp = dir_.filePath(plainFile ? QStringLiteral("sima") : QStringLiteral("nincs"));
    if (plainFile) {
      QFile f(tmp);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    talvo::ScriptedDialogService dialogs;
    QStringList handed;
    auto before = talvo::automation::SetOpenHandler([&](const QString& f) {
      handed << f;
      return true;
    });
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const bool ok = talvo::automation::RunExport(nullptr, QStringLiteral("z.bv1"),
                                                 [](talvo::automation::Application&) {});
    qputenv("TMPDIR", oldTmp);
    talvo::automation::SetOpenHandler(before);
    QVERIFY(!ok);
    QVERIFY(handed.isEmpty());
    QVERIFY(talvo::automation::LastWrittenFile().isEmpty());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("error"));
    const QString text = dialogs.shown[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("A file nem menthető: ") +
                             QDir::toNativeSeparators(tmp + QStringLiteral("/talvo-"))),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
  }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
