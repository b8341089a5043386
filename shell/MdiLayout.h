#pragma once
// Where the frame puts its puzzle windows: the cascade a new window takes its place in,
// the Cascade and the Tile commands. Plain arithmetic on the workspace's size, the
// windows' outer sizes and the cascade's step (the height of a caption), so every case
// can be checked without a screen.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace talvo::mdi {

struct Placement {
  QPoint position;
  int step = 0;  // the cascade step taken; the next window takes the one after it
};

// The place of a new window of outer size `window` at cascade step `step` (counted from 0
// at the workspace's top left, `stepSize` pixels right and down each). A step at which the
// window would reach past the workspace starts the cascade over. A window larger than the
// workspace still steps down to the workspace's middle, so the captions stay apart.
Placement NextPlacement(int step, QSize window, QSize area, int stepSize);

// Cascade: the windows in `sizes` (outer sizes, in the order of the steps, the one to end
// in front last) one step apart. Each keeps its own size where the workspace allows;
// otherwise it gets the largest size that lets the last step fit, never less than
// `minimum`. When the steps themselves do not fit, they start over at the top left.
QList<QRect> Cascade(const QList<QSize>& sizes, QSize area, int stepSize, QSize minimum);

// Tile: up to three windows as full-width strips one above the other; more as a grid of
// rows (ceil(sqrt(n)) columns, the last row sharing its width among the rest). No cell is
// smaller than `minimum`: then the grid reaches past the workspace.
QList<QRect> Tile(int count, QSize area, QSize minimum);

}  // namespace talvo::mdi
