#pragma once
// TPelLabel: a text label drawn raised, recessed or with a drop shadow.

#include <QColor>
#include <QLabel>
#include <cstdint>

enum TTextStyle { tsNone, tsRaised, tsRecessed, tsShadow };

class TPelLabel : public QLabel {
  Q_OBJECT
public:
  explicit TPelLabel(QWidget* parent = nullptr);
  explicit TPelLabel(const QString& caption, QWidget* parent = nullptr);

  // Each setter repaints only when the value changes.
  TTextStyle TextStyle() const { return textStyle_; }
  void SetTextStyle(TTextStyle style);
  QColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(const QColor& colour);
  int32_t ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int32_t depth);

  // Not transparent: the whole area is filled with the background colour first.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // On: "&" marks an accelerator and is drawn as an underline; off: a plain "&".
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  // On: the bounds are fitted to the text again after each paint that finds them off.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

  // The text flags of every copy drawn.
  int TextFlags() const;
  // The colour of the text on top when the label is disabled: the system's grey text.
  QColor GreyTextColour() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void Init();

  TTextStyle textStyle_ = tsRecessed;
  QColor shadowColor_;
  int32_t shadowDepth_ = 2;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  bool autoSize_ = false;
};
