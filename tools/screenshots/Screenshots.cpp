// Grabs the README's pictures from the real frame: one sample of each puzzle kind opened
// as `talvo FILE` opens it. Usage: talvo-screenshots EXAMPLES_DIR OUT_DIR
//
// Still to come: a picture taken during an Auto run (grabbed from inside the search's
// redraw) and one of an exported sheet.

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTextStream>

#include "ScriptedDialogs.h"
#include "TalvoStart.h"

namespace {

struct Shot {
  const char* sample;
  const char* picture;
};

constexpr Shot kShots[] = {
    {"konnyu.bv1", "magic1.png"},
    {"otos.bv2", "magic2.png"},
    {"kicsi.cns", "fourcolour.png"},
    {"gyemant5.grl", "picture.png"},
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    QTextStream(stderr) << "usage: talvo-screenshots EXAMPLES_DIR OUT_DIR\n";
    return 2;
  }
  const QDir examples(args[1]);
  const QDir out(args[2]);
  if (!out.mkpath(QStringLiteral("."))) return 1;
  PrepareApplication(app);
  QApplication::setQuitOnLastWindowClosed(false);
  // Nothing may wait on a real modal window here.
  talvo::ScriptedDialogService dialogs;

  for (const Shot& shot : kShots) {
    TalvoWindows windows;
    windows.mainForm.resize(640, 480);
    ShowFrame(windows, {examples.filePath(QString::fromLatin1(shot.sample))});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (windows.mainForm.MDIChildCount() != 1) {
      QTextStream(stderr) << shot.sample << ": not opened\n";
      return 1;
    }
    const QString file = out.filePath(QString::fromLatin1(shot.picture));
    if (!windows.mainForm.grab().save(file)) {
      QTextStream(stderr) << file << ": not written\n";
      return 1;
    }
  }
  return 0;
}
