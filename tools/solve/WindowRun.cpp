// The window path of the solve tool: the same search through a real puzzle window and the
// frame's Auto command, pumping and redrawing as the program does (offscreen unless a
// display platform is asked for). Every modal window is answered at once and noted.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "Childwin.h"
#include "Main.h"
#include "ScriptedDialogs.h"
#include "SolveKinds.h"

int RunInWindow(int argc, char** argv, const SolveOptions& opt) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  talvo::ScriptedDialogService dialogs;

  TMainForm form;
  form.show();
  form.StepIntervalClick(static_cast<int32_t>(opt.interval));
  form.OpenPuzzleFile(QString::fromLocal8Bit(opt.file.c_str()));
  QCoreApplication::processEvents();

  for (const talvo::ShownDialog& d : dialogs.shown) {
    if (d.kind == "modal" && d.text.startsWith(QStringLiteral("Hibás file!"))) {
      QString text = d.text;
      text.replace(QChar(13), QChar(10));
      std::cerr << text.toStdString() << "\n";
      return 2;
    }
  }
  TMDIChild* window = form.ActiveChild();
  if (!window) {
    std::cerr << "Ismeretlen rejtvényfajta: " << opt.file << "\n";
    return 2;
  }

  QElapsedTimer sinceStop;
  bool stopSent = false;
  if (opt.stopAfterMs > 0) {
    QTimer::singleShot(static_cast<int>(opt.stopAfterMs), &form, [&] {
      stopSent = true;
      sinceStop.start();
      form.STOP1Click();
    });
  }
  dialogs.Clear();
  QElapsedTimer clock;
  clock.start();
  form.Automata1Click();
  const qint64 total = clock.nsecsElapsed();
  const double latencyMs = stopSent ? sinceStop.nsecsElapsed() / 1e6 : 0.0;

  std::printf("steps: %lld\n", static_cast<long long>(window->TotalSteps));
  std::printf("solved: %s\n", window->Solved ? "yes" : "no");
  std::printf("board:\n");
  for (const std::string& line : window->BoardLines()) std::printf("%s\n", line.c_str());
  std::printf("seconds: %.6f\n", total / 1e9);
  std::printf("redraws: %lld\n", static_cast<long long>(window->RedrawCount));
  if (opt.stopAfterMs > 0) {
    if (stopSent)
      std::printf("stop-latency-ms: %.3f\n", latencyMs);
    else
      std::printf("stop-latency-ms: none (the search ended before the STOP)\n");
  }
  return 0;
}
