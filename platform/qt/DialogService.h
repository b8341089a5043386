#pragma once
// Every modal thing the program shows goes through here: file dialogs, input boxes,
// Yes/No questions, our own modal windows, the default error report and the desktop's
// URL handler. The program uses the real dialogs; tests and the solve tool install a
// scripted service so nothing ever waits on a modal window.

#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QWidget;

namespace talvo {

struct FileDialogRequest {
  QString title;
  QString initialDir;  // a folder, or a file's full name (then its folder is used)
  QString filter;      // "Text (*.a)|*.a|All (*.*)|*.*", the old two-part form
  int filterIndex = 1; // counted from 1
  QString defaultExt;  // without the dot; added when the chosen name has none
  bool multiSelect = false;
  QStringList places;  // folders offered beside the dialog's own places
};

class DialogService {
public:
  virtual ~DialogService() = default;

  static DialogService& Instance();
  // Installs a service (not owned) and gives the one installed before (nullptr: the
  // real dialogs, which nullptr also brings back).
  static DialogService* Install(DialogService* service);

  // Empty list: cancelled.
  virtual QStringList OpenFileNames(QWidget* parent, const FileDialogRequest& request) = 0;
  // Empty text: cancelled. The default extension is added by SaveFileName below.
  virtual QString AskSaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  // Cancel gives the default text.
  virtual QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                           const QString& defaultText) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool ConfirmYesNo(QWidget* parent, const QString& text) = 0;
  // A question with Igen, Nem and Mégse; closing the box is Mégse.
  enum class Answer { Yes, No, Cancel };
  virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
  // An input box that tells Cancel apart: false for Cancel (`answer` is left alone).
  virtual bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                          QString& answer) = 0;
  // Shows one of our windows modally and gives its result.
  virtual int ExecModal(QDialog* dialog) = 0;
  // The application's default error report.
  virtual void ErrorReport(QWidget* parent, const QString& text) = 0;
  // The desktop's "open" of a link.
  virtual void OpenUrl(const QUrl& url) = 0;
  // A choice from a list: the index of the item chosen (from 0), -1 for Cancel. A service
  // that asks nobody cancels.
  virtual int ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                         const QStringList& items);
  // The short sound of a key that does nothing.
  virtual void Beep();

  // The save dialog with its default extension applied.
  QString SaveFileName(QWidget* parent, const FileDialogRequest& request);
};

// The real dialogs, in Hungarian where Qt's translations are installed.
class QtDialogService : public DialogService {
public:
  QStringList OpenFileNames(QWidget* parent, const FileDialogRequest& request) override;
  QString AskSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                   const QString& defaultText) override;
  bool ConfirmYesNo(QWidget* parent, const QString& text) override;
  Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                  QString& answer) override;
  int ExecModal(QDialog* dialog) override;
  void ErrorReport(QWidget* parent, const QString& text) override;
  void OpenUrl(const QUrl& url) override;
  int ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                 const QStringList& items) override;
};

// The "Text (*.a)|*.a|..." form turned into Qt's "Text (*.a);;..." list.
QStringList QtFilterList(const QString& filter);
// The folder a dialog starts in for an initial directory that may name a file.
QString InitialFolder(const QString& initialDir);

}  // namespace talvo
