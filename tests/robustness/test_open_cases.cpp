// Every kind opens names alike: a folder, a missing name, a pipe, an endless device, a
// dangling link and (as a user who may not read it) an unreadable file give "A file nem
// nyitható meg" in a window (which then closes) and in the solve tool; an empty file, a bad
// size line and a file larger than any puzzle of the kind give the kind's "Hibás file!"
// message. Nothing may block or read a huge file whole.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "Childwin.h"
#include "Main.h"
#include "PuzzleCore.h"
#include "PuzzleKinds.h"
#include "ScriptedDialogs.h"
#include "SolveToolRun.h"

namespace {

const char* const kExtensions[] = {"bv1", "bv2", "cns", "grl"};

enum class Expect { NoFile, DataSize, Structure };

}  // namespace

Q_DECLARE_METATYPE(Expect)

class TestOpenCases : public QObject {
  Q_OBJECT

private:
  QTemporaryDir dir_;

  // Makes the case's name in the temporary folder; empty when this user cannot make it.
  QString Make(const QString& caseName, const QString& ext) {
    const QString path = dir_.filePath(caseName + "." + ext);
    const QByteArray local = QFile::encodeName(path);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return path;
    if (caseName == "folder") {
      QDir().mkpath(path);
    } else if (caseName == "fifo") {
      if (::mkfifo(local.constData(), 0600) != 0) return {};
    } else if (caseName == "zero") {
      if (::symlink("/dev/zero", local.constData()) != 0) return {};
    } else if (caseName == "dangling") {
      if (::symlink(QFile::encodeName(dir_.filePath("nowhere")).constData(), local.constData()))
        return {};
    } else if (caseName == "sparse") {
      // 2 GB of nothing: its size alone decides.
      if (::truncate(local.constData(), 0) != 0) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
      }
      if (::truncate(local.constData(), 2LL << 30) != 0) return {};
    } else if (caseName == "unreadable") {
      // Root reads everything: the case needs an ordinary user.
      if (::geteuid() == 0) return {};
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly)) return {};
      f.write("123456789\r\n");
      f.close();
      ::chmod(local.constData(), 0);
    } else if (caseName == "empty") {
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly)) return {};
    } else if (caseName == "badsize") {
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly)) return {};
      f.write("x\r\n");
    }
    // "missing" is never made.
    return path;
  }

  static QString ExpectedDetail(Expect e) {
    return e == Expect::DataSize    ? QStringLiteral("Hiba: Hibás adatméret!")
           : e == Expect::Structure ? QStringLiteral("Hiba: Hibás szerkezet!")
                                    : QString();
  }

  void AddRows() {
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<Expect>("expect");
    struct Row {
      const char* name;
      Expect bv1, bv2, cns, grl;
    };
    const Row rows[] = {
        {"folder", Expect::NoFile, Expect::NoFile, Expect::NoFile, Expect::NoFile},
        {"missing", Expect::NoFile, Expect::NoFile, Expect::NoFile, Expect::NoFile},
        {"unreadable", Expect::NoFile, Expect::NoFile, Expect::NoFile,
         Expect::NoFile},
        {"fifo", Expect::NoFile, Expect::NoFile, Expect::NoFile, Expect::NoFile},
        {"zero", Expect::NoFile, Expect::NoFile, Expect::NoFile, Expect::NoFile},
        {"dangling", Expect::NoFile, Expect::NoFile, Expect::NoFile, Expect::NoFile},
        {"empty", Expect::DataSize, Expect::DataSize, Expect::DataSize, Expect::DataSize},
        {"badsize", Expect::DataSize, Expect::Structure, Expect::Structure, Expect::DataSize},
        {"sparse", Expect::DataSize, Expect::DataSize, Expect::DataSize, Expect::DataSize},
    };
    for (const Row& r : rows) {
      const Expect e[] = {r.bv1, r.bv2, r.cns, r.grl};
      for (int k = 0; k < 4; ++k)
        QTest::newRow(QStringLiteral("%1.%2").arg(r.name, kExtensions[k]).toUtf8().constData())
            << QString(r.name) << QString(kExtensions[k]) << e[k];
    }
  }

private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void core_data() { AddRows(); }
  // The reader every window and the solve tool use, through the kind table.
  void core() {
    QFETCH(QString, caseName);
    QFETCH(QString, ext);
    QFETCH(Expect, expect);
    const QString path = Make(caseName, ext);
    if (path.isEmpty()) QSKIP("this user cannot make the case");
    const auto kinds = talvo::KindsForName(path);
    QCOMPARE(int(kinds.size()), 1);
    auto core = kinds.front()->makeCore();
    const talvo::ReadOutcome outcome =
        talvo::LoadPuzzleFile(*core, QFile::encodeName(path).toStdString());
    if (expect == Expect::NoFile)
      QCOMPARE(outcome, talvo::ReadOutcome::NoFile);
    else
      QCOMPARE(QString::fromUtf8(talvo::ReadOutcomeDetail(outcome)), ExpectedDetail(expect));
  }

  void window_data() { AddRows(); }
  // The frame's open command: a name that names no readable file, like a bad file, is
  // reported and its window closes; it is never taken for a new puzzle.
  void window() {
    QFETCH(QString, caseName);
    QFETCH(QString, ext);
    QFETCH(Expect, expect);
    const QString path = Make(caseName, ext);
    if (path.isEmpty()) QSKIP("this user cannot make the case");
    talvo::ScriptedDialogService dialogs;
    TMainForm form;
    QVERIFY(form.OpenPuzzleFile(path));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (expect == Expect::NoFile) {
      QCOMPARE(form.MDIChildCount(), 0);
      QCOMPARE(int(dialogs.shown.size()), 1);
      QCOMPARE(dialogs.shown.first().kind, QStringLiteral("error"));
      QCOMPARE(dialogs.shown.first().text, QStringLiteral("A file nem nyitható meg: ") + path);
    } else {
      QCOMPARE(form.MDIChildCount(), 0);
      QCOMPARE(dialogs.ModalTexts(),
               QStringList(QStringLiteral("Hibás file!") + QChar(13) + ExpectedDetail(expect)));
    }
  }

  void solveTool_data() { AddRows(); }
  void solveTool() {
    QFETCH(QString, caseName);
    QFETCH(QString, ext);
    QFETCH(Expect, expect);
    const QString path = Make(caseName, ext);
    if (path.isEmpty()) QSKIP("this user cannot make the case");
    const SolveToolRun r = RunSolveTool({path}, 20000);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    if (expect == Expect::NoFile)
      QCOMPARE(r.err, QStringLiteral("A file nem nyitható meg: ") + path + "\n");
    else
      QCOMPARE(r.err, QStringLiteral("Hibás file!\n") + ExpectedDetail(expect) + "\n");
  }
};

QTEST_MAIN(TestOpenCases)
#include "test_open_cases.moc"
