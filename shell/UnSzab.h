#pragma once
// TfrmSzabaly: the rules window. The Rules command makes one, shows it modally and frees it.

#include <QDialog>
#include <QStringList>

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TfrmSzabaly : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSzabaly(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

  // The memo's lines as shown.
  QStringList Lines() const;
  // The rules text, line by line; blanks at either end of a line are part of it.
  static QStringList RulesLines();

  // Keeps the button centred in the bottom panel.
  void Panel1Resize();

protected:
  // The window's width from the widest line in the memo's font.
  void FitWidthToText();
  bool eventFilter(QObject* watched, QEvent* event) override;
};
