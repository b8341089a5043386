// Grabs the README's pictures from the real frame: one sample of each puzzle kind opened
// as `talvo FILE` opens it, and one taken from inside an Auto run while the search redraws.
// Usage: talvo-screenshots EXAMPLES_DIR OUT_DIR
//
// Still to come: one of an exported sheet.

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTextStream>
#include <QTimer>

#include "Childwin.h"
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

// The Auto run's picture: a search long enough to be caught halfway, its step interval and
// the redraw it is grabbed at.
constexpr Shot kAutoShot = {"nehez.bv1", "magic1-auto.png"};
constexpr int32_t kAutoStepInterval = 50;
constexpr int64_t kAutoGrabAtRedraw = 20;

bool Save(QWidget& widget, const QString& file) {
  if (widget.grab().save(file)) return true;
  QTextStream(stderr) << file << ": not written\n";
  return false;
}

// Opens the sample, starts Auto and grabs the frame from inside the search, at a redraw
// (the search hands the event loop a turn after each), then stops the search.
bool GrabDuringAuto(const QDir& out) {
  TalvoWindows windows;
  TMainForm& form = windows.mainForm;
  form.resize(640, 480);
  ShowFrame(windows, {QString::fromLatin1(kAutoShot.sample)});
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  if (form.MDIChildCount() != 1) {
    QTextStream(stderr) << kAutoShot.sample << ": not opened\n";
    return false;
  }
  const QString file = out.filePath(QString::fromLatin1(kAutoShot.picture));
  bool grabbed = false;
  bool written = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    TMDIChild* w = form.ActiveChild();
    if (!w || !w->SearchRunning() || w->RedrawCount < kAutoGrabAtRedraw) return;
    timer.stop();
    grabbed = true;
    written = Save(form, file);
    form.STOP1Click();
  });
  timer.start();
  form.StepIntervalClick(kAutoStepInterval);
  form.Automata1Click();
  if (!grabbed) QTextStream(stderr) << kAutoShot.sample << ": solved before the grab\n";
  return grabbed && written;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    QTextStream(stderr) << "usage: talvo-screenshots EXAMPLES_DIR OUT_DIR\n";
    return 2;
  }
  const QDir out(QDir(args[2]).absolutePath());
  if (!out.mkpath(QStringLiteral("."))) return 1;
  // The samples are opened by their bare names, so the captions (and the pictures) do not
  // depend on where the source tree lies.
  if (!QDir::setCurrent(args[1])) {
    QTextStream(stderr) << args[1] << ": no such folder\n";
    return 1;
  }
  PrepareApplication(app);
  QApplication::setQuitOnLastWindowClosed(false);
  // Nothing may wait on a real modal window here.
  talvo::ScriptedDialogService dialogs;

  for (const Shot& shot : kShots) {
    TalvoWindows windows;
    windows.mainForm.resize(640, 480);
    ShowFrame(windows, {QString::fromLatin1(shot.sample)});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (windows.mainForm.MDIChildCount() != 1) {
      QTextStream(stderr) << shot.sample << ": not opened\n";
      return 1;
    }
    if (!Save(windows.mainForm, out.filePath(QString::fromLatin1(shot.picture)))) return 1;
  }
  return GrabDuringAuto(out) ? 0 : 1;
}
