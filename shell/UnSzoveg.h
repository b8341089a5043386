#pragma once
// TfrmSzoveg: the modal message window every message to the user goes through. Created
// once and reused; closing it only hides it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TfrmSzoveg : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSzoveg(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;

  // The label's text as the callers give it; a CR starts a new line on the screen.
  void SetText(const QString& text);
  QString Text() const { return text_; }

private:
  void FitText();

  QFrame* panel_ = nullptr;
  QString text_;
};

// What the message and success windows share: a fixed dialog of the given inner size at
// its designed place with the body font, filled by a white sunken panel, which is returned.
QFrame* SetUpSmallWindow(QDialog* dialog, const QString& name, int width, int height);

// The program's one message window (made on first use when the main program has not).
TfrmSzoveg* frmSzoveg();
void SetFrmSzoveg(TfrmSzoveg* window);

// Puts `text` into the message window's label and shows it modally.
void ShowMessageText(const QString& text);
