#include "Regions.h"

namespace talvo {

QRegion UnionOf(const QRect* rects, std::size_t count) {
  if (count == 0) return QRegion();
  if (count == 1) return QRegion(rects[0]);
  return UnionOf(rects, count / 2) | UnionOf(rects + count / 2, count - count / 2);
}

}  // namespace talvo
