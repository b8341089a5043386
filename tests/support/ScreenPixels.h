#pragma once
// A widget's pixels as the toolkit keeps them for the screen: what its paint events left in
// the window's backing store, in device pixels. (The offscreen platform's own reading of
// the screen cuts a window to its size in logical pixels, a quarter of it at scale 2.)

#include <QBackingStore>
#include <QImage>
#include <QWidget>

inline QImage ScreenPixels(const QWidget& w) {
  QBackingStore* store = w.window()->backingStore();
  if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
    return QImage();
  const qreal dpr = w.devicePixelRatioF();
  const QRect part(w.mapTo(w.window(), QPoint(0, 0)) * dpr, w.size() * dpr);
  return static_cast<QImage*>(store->paintDevice())
      ->copy(part)
      .convertToFormat(QImage::Format_RGB32);
}
