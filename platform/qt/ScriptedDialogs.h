#pragma once
// A dialog service that answers from a script and writes down what was shown, for the
// tests and the solve tool. Unscripted questions get the answer a user closing the
// dialog would give: Cancel for file dialogs and input boxes, No for questions.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "DialogService.h"

namespace talvo {

struct ShownDialog {
  QString kind;   // "open", "save", "input", "confirm", "question", "modal", "error", "url",
                  // "choose", "beep"
  QString name;   // the modal window's object name, or the dialog's caption
  QString text;   // the text shown: a modal window's Label1, the prompt or question
  FileDialogRequest request;  // for "open" and "save"
};

class ScriptedDialogService : public DialogService {
public:
  ScriptedDialogService();   // installs itself
  ~ScriptedDialogService() override;  // brings back the service that was there before

  QList<QStringList> openAnswers;  // taken from the front
  QStringList saveAnswers;         // empty text = Cancel
  QStringList inputAnswers;        // a null QString = Cancel
  QList<bool> confirmAnswers;
  QList<Answer> questionAnswers;   // Igen / Nem / Mégse questions; unscripted: Mégse
  QList<int> modalResults;
  QList<int> chooseAnswers;        // the index chosen; -1 = Cancel
  // Runs while a modal window is "shown", before it is closed again (nullptr: nothing).
  std::function<void(QDialog*)> onModal;

  QList<ShownDialog> shown;
  // The texts of the modal windows shown, in order.
  QStringList ModalTexts() const;
  void Clear() { shown.clear(); }

  QStringList OpenFileNames(QWidget* parent, const FileDialogRequest& request) override;
  QString AskSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                   const QString& defaultText) override;
  bool ConfirmYesNo(QWidget* parent, const QString& text) override;
  Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  // Takes its answer from inputAnswers as InputBox does; a null QString there is Cancel.
  bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                  QString& answer) override;
  int ExecModal(QDialog* dialog) override;
  void ErrorReport(QWidget* parent, const QString& text) override;
  void OpenUrl(const QUrl& url) override;
  // Written down with the items, "|" between them, as its text.
  int ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                 const QStringList& items) override;
  // Written down as "beep".
  void Beep() override;
  int Beeps() const;

private:
  DialogService* previous_;
};

}  // namespace talvo
