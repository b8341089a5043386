#include "UnSzab.h"

#include <QEvent>
#include <QFrame>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSzabaly::TfrmSzabaly(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSzabaly"));
  setWindowTitle(QStringLiteral("Játékszabályok"));
  setSizeGripEnabled(false);
  QFont body(QStringLiteral("MS Sans Serif"));
  body.setPixelSize(11);
  setFont(body);
  resize(547, 388);
  move(183, 108);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = Memo1->palette();
  pal.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
  Memo1->setPalette(pal);
  QFont memoFont(QStringLiteral("MS Sans Serif"));
  memoFont.setPixelSize(13);
  Memo1->setFont(memoFont);
  Memo1->setPlainText(RulesLines().join(QChar('\n')));
  layout->addWidget(Memo1, 1);
  FitWidthToText();

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(41);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->installEventFilter(this);
  layout->addWidget(Panel1);

  Button1 = new QPushButton(QStringLiteral("&Elolvastam"), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(0, 8, 75, 25);
  Button1->setDefault(true);
  // Esc closes the dialog as well (a QDialog rejects on Esc).
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  Panel1Resize();
}

QStringList TfrmSzabaly::RulesLines() {
  const QString one(1, QChar(' '));
  const QString five(5, QChar(' '));
  return {
      QString(49, QChar(' ')) + QStringLiteral("Játékszabályok"),
      QString(),
      five + QStringLiteral("Bűvös négyzet 1"),
      one + QStringLiteral("Az ábra üres mezőire 1-től 9-ig terjedő egész számokat kell írni úgy, hogy minden") + one,
      one + QStringLiteral("sorban és oszlopban, valamint a vastag vonalakkal határolt területeken belül minden") + one,
      one + QStringLiteral("szám pontosan egyszer fordul elő!"),
      QString(),
      five + QStringLiteral("Bűvös négyzet 2"),
      one + QStringLiteral("Az ábra üres mezőire 1-től sorok számáig terjedő egész számokat kell írni úgy, hogy") + one,
      one + QStringLiteral("minden sorban és oszlopban, valamint a két átló mentén minden szám pontosan") + one,
      one + QStringLiteral("egyszer fordul elő!"),
      QString(),
      five + QStringLiteral("Csak négy szín"),
      one + QStringLiteral("Az ábrákat ki kell színezni a piros, zöld, kék és sárga felhasználásával úgy, hogy") + one,
      one + QStringLiteral("azonos területek ne érintkezzenek egymással!"),
      QString(),
      five + QStringLiteral("Grafilogika"),
      one + QStringLiteral("A sorok bal oldalán és az oszlopok tetején lévő számok darabszáma azt mutatja") + one,
      one + QStringLiteral("meg, hogy az adott sorban, illetve oszlopban a fekete négyzetek hány csoportban") + one,
      one + QStringLiteral("helyezkednek el, míg a konkrét számok azt jelzik, hogy ezek a csoportok mennyi") + one,
      one + QStringLiteral("fekete négyzetet tartalmaznak."),
      QString(),
  };
}

void TfrmSzabaly::FitWidthToText() {
  // The lines were laid out for the original face; a substitute font can be wider. The
  // window grows to the widest line where the screen has room, and wraps at its width where
  // it has not, so no line runs past the right edge.
  const QFontMetrics fm(Memo1->font());
  int widest = 0;
  for (const QString& line : RulesLines()) widest = std::max(widest, fm.horizontalAdvance(line));
  const int margins = 2 * int(Memo1->document()->documentMargin()) + 2 * Memo1->frameWidth() +
                      Memo1->verticalScrollBar()->sizeHint().width() + fm.averageCharWidth();
  int needed = widest + margins;
  if (const QScreen* screen = this->screen()) {
    const int room = screen->availableGeometry().width();
    if (needed > room) {
      needed = room;
      Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
  }
  if (needed > width()) resize(needed, height());
}

QStringList TfrmSzabaly::Lines() const { return Memo1->toPlainText().split(QChar('\n')); }

void TfrmSzabaly::Panel1Resize() {
  Button1->move((Panel1->width() - Button1->width()) / 2, Button1->y());
}

bool TfrmSzabaly::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resize();
  return QDialog::eventFilter(watched, event);
}
