#pragma once
// TAboutBox: the about box. Created once at start; the About command fills in the product
// name, version and copyright from the version information and shows it modally.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TPelLabel;
class TPelLinkLabel;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  TPelLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  TPelLinkLabel* PelLinkLabel1 = nullptr;
  QPushButton* OKButton = nullptr;

  static QString EmailAddress() { return QStringLiteral("talvo-fejlesztok@example.org"); }
  static QString CommentsText();

protected:
  void showEvent(QShowEvent* event) override;
};

// The program's about box (made on first use when the main program has not).
TAboutBox* AboutBox();
void SetAboutBox(TAboutBox* box);
