#include "ScriptedDialogs.h"

#include <QDialog>
#include <QLabel>

namespace talvo {

ScriptedDialogService::ScriptedDialogService() : previous_(DialogService::Install(this)) {}

ScriptedDialogService::~ScriptedDialogService() { DialogService::Install(previous_); }

QStringList ScriptedDialogService::ModalTexts() const {
  QStringList out;
  for (const ShownDialog& d : shown)
    if (d.kind == "modal" || d.kind == "error") out << d.text;
  return out;
}

QStringList ScriptedDialogService::OpenFileNames(QWidget*, const FileDialogRequest& request) {
  shown.append({"open", request.title, QString(), request});
  return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
}

QString ScriptedDialogService::AskSaveFileName(QWidget*, const FileDialogRequest& request) {
  shown.append({"save", request.title, QString(), request});
  return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QString ScriptedDialogService::InputBox(QWidget*, const QString& caption, const QString& prompt,
                                        const QString& defaultText) {
  shown.append({"input", caption, prompt, {}});
  if (inputAnswers.isEmpty()) return defaultText;
  QString answer = inputAnswers.takeFirst();
  return answer.isNull() ? defaultText : answer;
}

bool ScriptedDialogService::ConfirmYesNo(QWidget*, const QString& text) {
  shown.append({"confirm", QString(), text, {}});
  return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

DialogService::Answer ScriptedDialogService::AskYesNoCancel(QWidget*, const QString& text) {
  shown.append({"question", QString(), text, {}});
  return questionAnswers.isEmpty() ? Answer::Cancel : questionAnswers.takeFirst();
}

bool ScriptedDialogService::InputQuery(QWidget*, const QString& caption, const QString& prompt,
                                       QString& answer) {
  shown.append({"input", caption, prompt, {}});
  // Unscripted: closed, as Cancel.
  if (inputAnswers.isEmpty()) return false;
  const QString scripted = inputAnswers.takeFirst();
  if (scripted.isNull()) return false;
  answer = scripted;
  return true;
}

int ScriptedDialogService::ExecModal(QDialog* dialog) {
  // The text as the caller gave it (the message window keeps a CR that its label shows
  // as a line break), else what the window's label shows.
  QString text = dialog->property("messageText").toString();
  if (text.isNull())
    if (auto* label = dialog->findChild<QLabel*>("Label1")) text = label->text();
  shown.append({"modal", dialog->objectName(), text, {}});
  if (onModal) onModal(dialog);
  return modalResults.isEmpty() ? QDialog::Accepted : modalResults.takeFirst();
}

void ScriptedDialogService::ErrorReport(QWidget*, const QString& text) {
  shown.append({"error", QString(), text, {}});
}

void ScriptedDialogService::OpenUrl(const QUrl& url) {
  shown.append({"url", QString(), url.toString(), {}});
}

int ScriptedDialogService::ChooseItem(QWidget*, const QString& caption, const QString& prompt,
                                      const QStringList& items) {
  shown.append({"choose", caption, prompt + QChar('|') + items.join(QChar('|')), {}});
  return chooseAnswers.isEmpty() ? -1 : chooseAnswers.takeFirst();
}

void ScriptedDialogService::Beep() { shown.append({"beep", QString(), QString(), {}}); }

int ScriptedDialogService::Beeps() const {
  int n = 0;
  for (const ShownDialog& d : shown) n += d.kind == "beep";
  return n;
}

}  // namespace talvo
