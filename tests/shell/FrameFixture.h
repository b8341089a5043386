#pragma once
// The frame the file tests drive: shown over scripted dialogs, with a temporary folder for
// the files they write, and taken down answering Nem to every close question left.

#include <QTemporaryDir>
#include <QtTest>

#include "FrameTestUtil.h"
#include "Main.h"
#include "ScriptedDialogs.h"
#include "TalvoStart.h"

namespace frametest {

inline void ShowFrame(QTemporaryDir*& dir, talvo::ScriptedDialogService*& dialogs,
                      TalvoWindows*& windows, TMainForm*& form) {
  dir = new QTemporaryDir;
  QVERIFY(dir->isValid());
  dialogs = new talvo::ScriptedDialogService;
  windows = new TalvoWindows;
  form = &windows->mainForm;
  form->resize(900, 700);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
}

inline void TakeDownFrame(QTemporaryDir*& dir, talvo::ScriptedDialogService*& dialogs,
                          TalvoWindows*& windows, TMainForm* form) {
  dialogs->questionAnswers.clear();
  for (int i = 0; i < 8; ++i) dialogs->questionAnswers << talvo::DialogService::Answer::No;
  for (TMDIChild* w : form->MDIChildren()) w->CloseWindow();
  Flush();
  delete windows;
  delete dialogs;
  delete dir;
  windows = nullptr;
  dialogs = nullptr;
  dir = nullptr;
}

}  // namespace frametest
