#pragma once
// Regions made of many rectangles.

#include <QRect>
#include <QRegion>
#include <cstddef>

namespace talvo {

// The union of the rectangles, taken in halves: adding them one by one to a region of many
// costs as much as the region each time, and a search's picture can change every cell.
QRegion UnionOf(const QRect* rects, std::size_t count);

}  // namespace talvo
