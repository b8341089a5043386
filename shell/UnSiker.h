#pragma once
// TfrmSiker: the success window, "Sikerült!!!". Created once and reused.

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmSiker : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSiker(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
};

TfrmSiker* frmSiker();
void SetFrmSiker(TfrmSiker* window);

// Shows the success window modally.
void ShowSuccessWindow();
