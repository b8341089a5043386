#pragma once
// TPelLinkLabel: a label that looks like a hyperlink and has the desktop open its target
// (LinkTo, such as a "mailto:" address) when pressed with the left button.

#include <QColor>
#include <QLabel>

class TPelLinkLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QColor LinkColor READ LinkColor WRITE SetLinkColor)
  Q_PROPERTY(QString LinkTo READ LinkTo WRITE SetLinkTo)
public:
  explicit TPelLinkLabel(QWidget* parent = nullptr);
  ~TPelLinkLabel() override;

  QColor LinkColor() const { return linkColor_; }
  // Also the text colour.
  void SetLinkColor(const QColor& colour);
  QString LinkTo() const { return linkTo_; }
  void SetLinkTo(const QString& target) { linkTo_ = target; }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QColor linkColor_;
  QString linkTo_;
};
