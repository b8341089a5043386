#include "PrintSheets.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace talvo::drawing {

namespace {

// Points: the title's font and the room it takes, the gap between slots, the page number's.
constexpr double kTitlePoints = 10.0;
constexpr double kTitleRoom = 18.0;
constexpr double kGap = 14.0;
constexpr double kFooterRoom = 16.0;

// Rows and columns of slots for `perPage` on a page of this shape: more rows than columns
// on an upright page, more columns on a lying one.
void Grid(QSizeF page, int perPage, int& columns, int& rows) {
  const int longer = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perPage))));
  const int shorter = (perPage + longer - 1) / longer;
  if (page.height() >= page.width()) {
    rows = longer;
    columns = shorter;
  } else {
    columns = longer;
    rows = shorter;
  }
}

QRectF SlotRect(QSizeF page, int columns, int rows, int index) {
  const double w = (page.width() - (columns - 1) * kGap) / columns;
  const double h = (page.height() - kFooterRoom - (rows - 1) * kGap) / rows;
  const int c = index % columns;
  const int r = index / columns;
  return {c * (w + kGap), r * (h + kGap), w, h};
}

QSizeF BoardRoom(const QRectF& slot) { return {slot.width(), slot.height() - kTitleRoom}; }

const BoardDrawing* DrawingOf(const SheetItem& item, bool solution) {
  return solution ? item.solution.get() : item.board.get();
}

// Whether the board can be read in a slot this size.
bool Legible(const BoardDrawing* drawing, QSizeF room) {
  if (!drawing) return true;
  const double cell = FitCell(*drawing, room);
  return cell > 0 && cell >= std::min(drawing->LeastCell(), drawing->LargestCell());
}

QString TitleOf(const std::vector<SheetItem>& items, const SheetSlot& slot,
                const SheetOptions& options) {
  QString title = items[slot.item].title;
  if (options.numbered) title = QString::number(slot.item + 1) + QStringLiteral(". ") + title;
  if (slot.solution) title += QStringLiteral(" \u2013 megold\u00e1s");
  return title;
}

}  // namespace

SheetPlan PlanSheets(QSizeF page, const std::vector<SheetItem>& items, const SheetOptions& options) {
  const int perPage = std::max(1, options.perPage);
  int columns = 1, rows = 1;
  Grid(page, perPage, columns, rows);
  const QSizeF shared = BoardRoom(SlotRect(page, columns, rows, 0));
  SheetPlan plan;
  auto lay = [&](bool solutions) {
    SheetPage current;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const SheetSlot slot{i, solutions};
      if (perPage > 1 && !Legible(DrawingOf(items[i], solutions), shared)) {
        if (!current.placed.empty()) plan.push_back(std::move(current));
        current = SheetPage{};
        plan.push_back(SheetPage{{slot}, true});
        continue;
      }
      current.placed.push_back(slot);
      if (static_cast<int>(current.placed.size()) == perPage) {
        plan.push_back(std::move(current));
        current = SheetPage{};
      }
    }
    if (!current.placed.empty()) plan.push_back(std::move(current));
  };
  lay(false);
  if (options.solutions) lay(true);
  return plan;
}

bool PaintSheets(QPagedPaintDevice& device, const std::vector<SheetItem>& items,
                 const SheetOptions& options) {
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Everything below is in points.
  const double sx = device.logicalDpiX() / 72.0;
  const double sy = device.logicalDpiY() / 72.0;
  p.scale(sx, sy);
  const QSizeF page(device.width() / sx, device.height() / sy);
  const SheetPlan plan = PlanSheets(page, items, options);
  const int perPage = std::max(1, options.perPage);
  for (std::size_t n = 0; n < plan.size(); ++n) {
    if (n > 0) device.newPage();
    const std::vector<SheetSlot>& placed = plan[n].placed;
    int columns = 1, rows = 1;
    Grid(page, plan[n].alone ? 1 : perPage, columns, rows);
    for (std::size_t k = 0; k < placed.size(); ++k) {
      const SheetSlot& slot = placed[k];
      const QRectF rect = SlotRect(page, columns, rows, static_cast<int>(k));
      p.setFont(FontOf(p, kTitlePoints, true));
      p.setPen(Qt::black);
      const QString title = QFontMetricsF(p.font(), p.device())
                                .elidedText(TitleOf(items, slot, options), Qt::ElideMiddle,
                                            rect.width());
      p.drawText(QRectF(rect.left(), rect.top(), rect.width(), kTitleRoom - 4),
                 Qt::AlignHCenter | Qt::AlignBottom, title);
      const BoardDrawing* drawing = DrawingOf(items[slot.item], slot.solution);
      const QSizeF room = BoardRoom(rect);
      if (!drawing) {
        p.setFont(FontOf(p, kTitlePoints, false));
        p.drawText(QRectF(rect.left(), rect.top() + kTitleRoom, rect.width(), kTitleRoom),
                   Qt::AlignHCenter | Qt::AlignTop, items[slot.item].solutionNote);
        continue;
      }
      double cell = FitCell(*drawing, room);
      // A board that fits at no size still goes on its page, as small as it must be.
      if (cell <= 0) cell = 0.05;
      const QSizeF size = drawing->SizeAt(cell);
      const QPointF at(rect.left() + (rect.width() - size.width()) / 2, rect.top() + kTitleRoom);
      drawing->Draw(p, at, cell);
    }
    if (plan.size() > 1) {
      p.setFont(FontOf(p, 8, false));
      p.setPen(Qt::black);
      p.drawText(QRectF(0, page.height() - kFooterRoom + 4, page.width(), kFooterRoom - 4),
                 Qt::AlignHCenter | Qt::AlignBottom, QString::number(n + 1));
    }
  }
  return p.end();
}

}  // namespace talvo::drawing
