#include "Ch_Buv01.h"

#include <QPainter>

#include "MagicExport.h"
#include "UnConst.h"

TBuvosNegyzet01CHild::TBuvosNegyzet01CHild(QWidget* parent)
    : TBuvosNegyzetCHild(parent) {}

const TPuzzleFiles& TBuvosNegyzet01CHild::KindFiles() {
  static const TPuzzleFiles files{QStringLiteral(".bv1"),
                                  QStringLiteral("Bűvös négyzetek 1. (*.bv1)|*.bv1"), &Buvos1Dir};
  return files;
}

void TBuvosNegyzet01CHild::ExportToExcel() {
  talvo::magic::ExportMagicSquare(this, Caption(), Core(), talvo::magic::MagicSheet::Regions);
}

void TBuvosNegyzet01CHild::PaintRegionLines(QPainter& p, int w, int h) const {
  QPen pen(Qt::black, 2);
  p.setPen(pen);
  for (int i = 1; i <= 2; ++i) {
    LineTo(p, i * w / 3, 2, i * w / 3, h - 3);
    LineTo(p, 2, i * h / 3, w - 2, i * h / 3);
  }
}
