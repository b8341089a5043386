// The main program: the frame window, the about box, the success, message and rules
// windows, in this order, then the message loop until the frame window closes. The
// command line is not read.

#include <QApplication>

#include "About.h"
#include "Main.h"
#include "UnSiker.h"
#include "UnSzab.h"
#include "UnSzoveg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  // Qt's own texts (message and input box buttons, file dialogs) in Hungarian.
  InstallHungarianTexts(app);
  QFont body(QStringLiteral("MS Sans Serif"));
  body.setPixelSize(11);
  app.setFont(body);

  TMainForm mainForm;
  TAboutBox aboutBox(&mainForm);
  SetAboutBox(&aboutBox);
  TfrmSiker frmSiker(&mainForm);
  SetFrmSiker(&frmSiker);
  TfrmSzoveg frmSzoveg(&mainForm);
  SetFrmSzoveg(&frmSzoveg);
  TfrmSzabaly frmSzabaly(&mainForm);

  mainForm.show();
  return app.exec();
}
