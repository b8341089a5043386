// talvo-convert: the formats by their extensions, the kind of a .txt by the other side, the
// exits (0 written, 2 refused with the message, 1 when OUT cannot be written, IN never
// overwritten), --help and --version without a display, and round trips through every
// writer back to the program's own file.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Fixture(const QString& name) { return QStringLiteral(TALVO_FIXTURES "/import/") + name; }
QString Example(const QString& name) { return QStringLiteral(TALVO_EXAMPLES "/") + name; }

struct Run {
  int exit = -1;
  QString out, err;
};

Run Convert(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // No display: the tool needs none.
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(TALVO_CONVERT_TOOL), args);
  if (!p.waitForFinished(60000)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A .grl file without its description line.
QByteArray Clues(const QByteArray& grl) { return grl.mid(grl.indexOf("\r\n")); }

}  // namespace

class TestConvertTool : public QObject {
  Q_OBJECT

private slots:
  void helpAndVersion() {
    const Run version = Convert({QStringLiteral("--version")});
    QCOMPARE(version.exit, 0);
    QCOMPARE(version.out, QStringLiteral("talvo-convert 1.0.0\n"));
    const Run help = Convert({QStringLiteral("--help")});
    QCOMPARE(help.exit, 0);
    QVERIFY(help.out.startsWith(QStringLiteral("usage: talvo-convert IN OUT [--index N]\n")));
  }

  void converts_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray picture =
        "\r\n5\r\n4 \r\n1 1 \r\n1 1 \r\n1 2 \r\n3 \r\n4\r\n5 \r\n1 1 \r\n1 2 \r\n4 \r\n";
    QTest::newRow(".non to .grl") << Fixture("keys_lf.non") << "out.grl" << QStringList()
                                  << "Kis k\xE9p (Pr\xF3""ba P\xE9ter)" + picture;
    QTest::newRow("Pattern .txt to .grl") << Fixture("pattern.txt") << "out.grl" << QStringList()
                                          << picture;
    QTest::newRow(".xml --index 2 to .grl") << Fixture("two_puzzles.xml") << "out.grl"
                                            << QStringList{"--index", "2"}
                                            << "Kis k\xE9p & t\xE1rsa (Pr\xF3""ba P\xE9ter)" + picture;
    QTest::newRow("sudoku .txt --index 2 to .bv1")
        << Fixture("many_crlf_comments.txt") << "out.bv1" << QStringList{"--index", "2"}
        << QByteArray("1....7.9.\r\n.3..2...8\r\n..96..5..\r\n..53..9..\r\n.1..8...2\r\n"
                      "6....4...\r\n3......1.\r\n.4......7\r\n..7...3..\r\n");
  }
  void converts() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const Run run = Convert(QStringList{in, dir.filePath(out)} + extra);
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    QCOMPARE(ReadAll(dir.filePath(out)), bytes);
  }

  // Out to another format and back: the same clues or givens as the program's own file.
  void roundTrip_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("foreign");
    QTest::newRow("sudoku line") << Example("nehez.bv1") << "mid.txt";
    QTest::newRow(".sdk") << Example("kozepes.bv1") << "mid.sdk";
    QTest::newRow(".ss") << Example("konnyu.bv1") << "mid.ss";
    QTest::newRow(".non") << Example("fa15.grl") << "mid.non";
    QTest::newRow("Pattern") << Example("kor25.grl") << "mid.txt";
    QTest::newRow(".non, 100 x 100") << Example("veletlen100.grl") << "mid.non";
  }
  void roundTrip() {
    QFETCH(QString, own);
    QFETCH(QString, foreign);
    QTemporaryDir dir;
    const QString extension = own.mid(own.lastIndexOf('.'));
    const QString first = dir.filePath(QStringLiteral("first") + extension);
    const QString back = dir.filePath(QStringLiteral("back") + extension);
    // The program's own writer first, so both ends are its bytes.
    QCOMPARE(Convert({own, first}).exit, 0);
    Run run = Convert({first, dir.filePath(foreign)});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    run = Convert({dir.filePath(foreign), back});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    if (extension == QStringLiteral(".grl"))
      QCOMPARE(Clues(ReadAll(back)), Clues(ReadAll(first)));
    else
      QCOMPARE(ReadAll(back), ReadAll(first));
  }

  void refuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad file") << QStringList{Fixture("bad_rule_8.non"), "out.grl"} << 2
                              << "bad_rule_8.non: Hibás sor: 8";
    QTest::newRow("limit") << QStringList{Fixture("too_wide.non"), "out.grl"} << 2
                           << "A kép túl nagy: legfeljebb 100 x 100 mezős lehet, ez 101 x 5.";
    QTest::newRow("sudoku lines read as Pattern")
        << QStringList{Fixture("many_crlf_comments.txt"), "out.grl"} << 2
        << "Hibás elem: a leírás eleje (WxH:). Hibás sor: 1";
    QTest::newRow("no such puzzle") << QStringList{Fixture("two_puzzles.xml"), "out.grl", "--index", "3"}
                                    << 2 << "Nincs 3. feladvány: a fileban 2 van.";
    QTest::newRow("kinds differ") << QStringList{Example("otos.bv2"), "out.non"} << 2
                                  << "más-más rejtvényfajta formátuma.";
    QTest::newRow("no writer") << QStringList{Fixture("keys_lf.non"), "out.xml"} << 2
                               << "Ebbe a formátumba a program nem ír:";
    QTest::newRow("unknown") << QStringList{Fixture("keys_lf.non"), "out.png"} << 2
                             << "Ismeretlen formátum:";
    QTest::newRow("index 0") << QStringList{Fixture("keys_lf.non"), "out.grl", "--index", "0"} << 2
                             << "A --index után";
    QTest::newRow("no folder") << QStringList{Fixture("keys_lf.non"), "nincs/out.grl"} << 1
                               << "A file nem menthető:";
  }
  void refuses() {
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, message);
    QTemporaryDir dir;
    args[1] = dir.filePath(args[1]);
    const Run run = Convert(args);
    QCOMPARE(run.exit, exit);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(args[1]));
  }

  // IN is never written over, nor an existing file that is not a puzzle of OUT's format.
  void keepsInputAndStrangers() {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.non"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("keys_lf.non")), in));
    const QByteArray before = ReadAll(in);
    QCOMPARE(Convert({in, in}).exit, 2);
    QCOMPARE(ReadAll(in), before);

    const QString stranger = dir.filePath(QStringLiteral("notes.grl"));
    QFile f(stranger);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a puzzle\n");
    f.close();
    const Run run = Convert({in, stranger});
    QCOMPARE(run.exit, 2);
    QCOMPARE(ReadAll(stranger), QByteArray("not a puzzle\n"));
    // A puzzle file of OUT's format is replaced.
    const QString old = dir.filePath(QStringLiteral("old.grl"));
    QVERIFY(QFile::copy(Example(QStringLiteral("gyemant5.grl")), old));
    QCOMPARE(Convert({in, old}).exit, 0);
    QVERIFY(ReadAll(old).startsWith("Kis k\xE9p"));
  }
};

QTEST_APPLESS_MAIN(TestConvertTool)
#include "test_convert_tool.moc"
