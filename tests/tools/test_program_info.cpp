// --help and --version of every program: the usage or the version on stdout, exit 0, and
// no display needed (the graphical program too).
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class TestProgramInfo : public QObject {
  Q_OBJECT

private slots:
  void answers_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    const QStringList programs = QStringLiteral(TALVO_PROGRAMS).split(':', Qt::SkipEmptyParts);
    QVERIFY(programs.size() >= 3);
    for (const QString& program : programs)
      for (const char* option : {"--help", "--version"})
        QTest::newRow(qPrintable(QFileInfo(program).fileName() + ' ' + option))
            << program << QString::fromLatin1(option);
  }
  void answers() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(program, {option});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString name = QFileInfo(program).fileName();
    if (option == QStringLiteral("--version"))
      QCOMPARE(out, name + QStringLiteral(" " TALVO_PROJECT_VERSION "\n"));
    else
      QVERIFY2(out.startsWith(QStringLiteral("usage: ") + name + ' '), qPrintable(out));
  }
};

QTEST_MAIN(TestProgramInfo)
#include "test_program_info.moc"
