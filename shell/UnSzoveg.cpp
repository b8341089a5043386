#include "UnSzoveg.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "DialogService.h"
#include "Pictures.h"

namespace {
QPointer<TfrmSzoveg> g_frmSzoveg;

constexpr int kWidth = 382;
constexpr int kHeight = 122;
constexpr int kLabelWidth = 281;
constexpr int kLabelHeight = 65;
constexpr int kButtonTop = 88;
}  // namespace

QFrame* SetUpSmallWindow(QDialog* dialog, const QString& name, int width, int height) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(QStringLiteral(" "));
  dialog->setFixedSize(width, height);
  dialog->move(200, 110);
  QFont body(QStringLiteral("MS Sans Serif"));
  body.setPixelSize(11);
  dialog->setFont(body);

  auto* panel = new QFrame(dialog);
  panel->setGeometry(0, 0, width, height);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel->setPalette(pal);
  return panel;
}

TfrmSzoveg::TfrmSzoveg(QWidget* parent) : QDialog(parent) {
  QFrame* panel = SetUpSmallWindow(this, QStringLiteral("frmSzoveg"), kWidth, kHeight);
  panel_ = panel;

  auto* image = new QLabel(panel);
  image->setGeometry(16, 16, 64, 64);
  image->setScaledContents(true);
  image->setPixmap(ProgramPicture(64));

  Label1 = new QLabel(QStringLiteral("?"), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(88, 16, kLabelWidth, kLabelHeight);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);
  QFont labelFont(QStringLiteral("MS Sans Serif"));
  labelFont.setPixelSize(16);
  Label1->setFont(labelFont);
  text_ = QStringLiteral("?");

  Button1 = new QPushButton(QStringLiteral("&OK"), panel);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(296, kButtonTop, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  // Esc closes a QDialog through reject(); both close the window.
}

void TfrmSzoveg::SetText(const QString& text) {
  text_ = text;
  setProperty("messageText", text);
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QChar(13), QChar(10));
  Label1->setText(shown);
  FitText();
}

// The window keeps its designed size for every text that fits the label; a longer one
// (the wrapped lines of a wide font) makes it taller so that no line is cut off.
void TfrmSzoveg::FitText() {
  const int extra = std::max(0, Label1->heightForWidth(kLabelWidth) - kLabelHeight);
  Label1->resize(kLabelWidth, kLabelHeight + extra);
  Button1->move(Button1->x(), kButtonTop + extra);
  panel_->resize(kWidth, kHeight + extra);
  setFixedSize(kWidth, kHeight + extra);
}

TfrmSzoveg* frmSzoveg() {
  if (!g_frmSzoveg) {
    // A window made here has no owner (one registered later takes its place): it goes with
    // the application.
    static QPointer<TfrmSzoveg> made;
    if (!made) {
      made = new TfrmSzoveg();
      qAddPostRoutine([] { delete made.data(); });
    }
    g_frmSzoveg = made;
  }
  return g_frmSzoveg.data();
}

void SetFrmSzoveg(TfrmSzoveg* window) { g_frmSzoveg = window; }

void ShowMessageText(const QString& text) {
  TfrmSzoveg* w = frmSzoveg();
  w->SetText(text);
  talvo::DialogService::Instance().ExecModal(w);
}
