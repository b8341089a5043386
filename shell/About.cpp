#include "About.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "PelLabel.h"
#include "PelLinkLabel.h"
#include "Pictures.h"

namespace {
QPointer<TAboutBox> g_aboutBox;

QFont Font(int pixels, bool bold = false) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}
}  // namespace

QString TAboutBox::CommentsText() {
  // Two lines in the label's 265 x 30 pixels.
  return QStringLiteral(
      "Üdvözli a Talvo! Tippeket és megjegyzéseket (hibákat) várom a következő E-mail címen:");
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Névjegy"));
  setFixedSize(298, 218);
  setFont(Font(11));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 281, 161);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(8, 8, 64, 64);
  ProgramIcon->setPixmap(ProgramPicture(64));

  ProductName = new TPelLabel(Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setGeometry(88, 12, 185, 33);
  ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  ProductName->setFont(Font(23, true));
  QPalette blue = ProductName->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  ProductName->setPalette(blue);
  ProductName->SetTransparent(true);
  ProductName->SetTextStyle(tsShadow);
  ProductName->SetShadowColor(palette().color(QPalette::Normal, QPalette::Button));
  ProductName->SetShadowDepth(3);

  Version = new QLabel(Panel1);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setGeometry(96, 48, 170, 25);
  Version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Version->setFont(Font(16));

  Copyright = new QLabel(Panel1);
  Copyright->setObjectName(QStringLiteral("Copyright"));
  Copyright->setGeometry(8, 80, 260, 25);
  Copyright->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Copyright->setFont(Font(13));

  Comments = new QLabel(CommentsText(), Panel1);
  Comments->setObjectName(QStringLiteral("Comments"));
  Comments->setGeometry(8, 112, 265, 30);
  Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Comments->setWordWrap(true);

  PelLinkLabel1 = new TPelLinkLabel(Panel1);
  PelLinkLabel1->setObjectName(QStringLiteral("PelLinkLabel1"));
  PelLinkLabel1->setGeometry(8, 140, 265, 13);
  PelLinkLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont link = Font(11);
  link.setUnderline(true);
  PelLinkLabel1->setFont(link);
  PelLinkLabel1->setText(EmailAddress());
  PelLinkLabel1->SetLinkTo(QStringLiteral("mailto:") + EmailAddress());

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(120, 178, 65, 33);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Centred on the screen, the OK button focused.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
  OKButton->setFocus();
  QDialog::showEvent(event);
}

TAboutBox* AboutBox() {
  if (!g_aboutBox) g_aboutBox = new TAboutBox();
  return g_aboutBox.data();
}

void SetAboutBox(TAboutBox* box) { g_aboutBox = box; }
