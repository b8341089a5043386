#include "PelLabel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

TPelLabel::TPelLabel(QWidget* parent) : QLabel(parent) { Init(); }

TPelLabel::TPelLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  Init();
}

void TPelLabel::Init() {
  // The system's button-shadow colour.
  shadowColor_ = QApplication::palette().color(QPalette::Normal, QPalette::Dark);
}

void TPelLabel::SetTextStyle(TTextStyle style) {
  if (style == textStyle_) return;
  textStyle_ = style;
  update();
}

void TPelLabel::SetShadowColor(const QColor& colour) {
  if (colour == shadowColor_) return;
  shadowColor_ = colour;
  update();
}

void TPelLabel::SetShadowDepth(int32_t depth) {
  if (depth == shadowDepth_) return;
  shadowDepth_ = depth;
  update();
}

void TPelLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  update();
}

void TPelLabel::SetShowAccelChar(bool show) {
  if (show == showAccelChar_) return;
  showAccelChar_ = show;
  update();
}

void TPelLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  if (on) adjustSize();
}

int TPelLabel::TextFlags() const {
  int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextExpandTabs;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  if (showAccelChar_) flags |= Qt::TextShowMnemonic;
  return flags;
}

QColor TPelLabel::GreyTextColour() const {
  // The font's colour is the palette's text colour, and setting it for every group (as a
  // plain setColor does) overwrites the disabled one too: then the grey is the system's.
  const QColor grey = palette().color(QPalette::Disabled, foregroundRole());
  if (grey != palette().color(QPalette::Normal, foregroundRole())) return grey;
  return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

void TPelLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect area = rect();
  if (!transparent_) p.fillRect(area, palette().color(backgroundRole()));

  const QString caption = text();
  const int flags = TextFlags();
  p.setFont(font());
  auto draw = [&](int dx, int dy, const QColor& colour) {
    p.setPen(colour);
    p.drawText(area.translated(dx, dy), flags, caption);
  };
  const QColor shadow = palette().color(QPalette::Normal, QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Normal, QPalette::Light);
  switch (textStyle_) {
    case tsRaised:
      draw(1, 1, shadow);
      draw(-1, -1, highlight);
      break;
    case tsRecessed:
      draw(1, 1, highlight);
      draw(-1, -1, shadow);
      break;
    case tsShadow:
      draw(shadowDepth_, shadowDepth_, shadowColor_);
      break;
    case tsNone:
      break;
  }
  draw(0, 0, isEnabled() ? palette().color(QPalette::Normal, foregroundRole()) : GreyTextColour());

  // Fit the bounds to the text once more; never resize inside the paint itself.
  if (autoSize_ && size() != sizeHint())
    QMetaObject::invokeMethod(this, &QWidget::adjustSize, Qt::QueuedConnection);
}
