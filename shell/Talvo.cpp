// The main program: the frame window, the about box, the success, message and rules
// windows, in this order, then the message loop until the frame window closes. Puzzle
// files named on the command line (as a file manager passes them) open after the frame
// is shown.

#include <QApplication>

#include "TalvoStart.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PrepareApplication(app);
  TalvoWindows windows;
  // QApplication has taken its own options out of argc and argv.
  ShowFrame(windows, PuzzleFileArguments(argc, argv));
  return app.exec();
}
