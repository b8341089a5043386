#include "PelLinkLabel.h"

#include <QMouseEvent>
#include <QUrl>

#include "DialogService.h"

TPelLinkLabel::TPelLinkLabel(QWidget* parent) : QLabel(parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  SetLinkColor(Qt::blue);
  setCursor(Qt::PointingHandCursor);
}

TPelLinkLabel::~TPelLinkLabel() {
  // The font style is emptied first.
  QFont f = font();
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  setFont(f);
}

void TPelLinkLabel::SetLinkColor(const QColor& colour) {
  linkColor_ = colour;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, colour);
  setPalette(pal);
  update();
}

void TPelLinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    talvo::DialogService::Instance().OpenUrl(QUrl(linkTo_));
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}
