// Grabs the README's pictures from the real frame: one sample of each puzzle kind opened
// as `talvo FILE` opens it, one taken from inside an Auto run while the search redraws, and
// the sheet a solved sample exports, drawn from the export's workbook.
// Usage: talvo-screenshots EXAMPLES_DIR OUT_DIR

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTextStream>
#include <QTemporaryDir>
#include <QTimer>

#include "Childwin.h"
#include "ExcelHost.h"
#include "ScriptedDialogs.h"
#include "SheetPicture.h"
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

// The exported sheet's picture: a sample solved by Auto and exported through the frame's
// command. Its workbook is written into a scratch folder and handed to no program.
constexpr Shot kSheetShot = {"hetes.bv2", "export-sheet.png"};

// The README keeps its pictures small.
constexpr qint64 kMaxPictureBytes = 100 * 1024;

bool Save(const QImage& image, const QString& file) {
  if (!image.save(file)) {
    QTextStream(stderr) << file << ": not written\n";
    return false;
  }
  if (QFileInfo(file).size() >= kMaxPictureBytes) {
    QTextStream(stderr) << file << ": over " << kMaxPictureBytes << " bytes\n";
    return false;
  }
  return true;
}

bool Save(QWidget& widget, const QString& file) { return Save(widget.grab().toImage(), file); }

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

bool GrabExportedSheet(const QDir& out) {
  TalvoWindows windows;
  TMainForm& form = windows.mainForm;
  ShowFrame(windows, {QString::fromLatin1(kSheetShot.sample)});
  TMDIChild* w = form.ActiveChild();
  if (!w) {
    QTextStream(stderr) << kSheetShot.sample << ": not opened\n";
    return false;
  }
  form.Automata1Click();
  if (!w->Solved) {
    QTextStream(stderr) << kSheetShot.sample << ": not solved\n";
    return false;
  }
  QTemporaryDir scratch;
  talvo::automation::RedirectOutput(scratch.filePath(QStringLiteral("sheet.xlsx")));
  const auto handler = talvo::automation::SetOpenHandler(nullptr);
  form.ExporWordbe1Click();
  talvo::automation::SetOpenHandler(handler);
  talvo::automation::RedirectOutput(QString());
  if (!QFile::exists(talvo::automation::LastWrittenFile())) {
    QTextStream(stderr) << kSheetShot.sample << ": not exported\n";
    return false;
  }
  const auto& book = talvo::automation::Application::Attach().ActiveWorkBook();
  return Save(PaintSheet(*book.Sheets().front()),
              out.filePath(QString::fromLatin1(kSheetShot.picture)));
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
  return GrabDuringAuto(out) && GrabExportedSheet(out) ? 0 : 1;
}
