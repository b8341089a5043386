#include "MagicExport.h"

#include "ExcelHost.h"

namespace talvo::magic {

using namespace talvo::automation;

namespace {

void ShadeSelection(Application& app) {
  Interior interior = app.Selection().Interior();
  interior.SetColorIndex(15);
  interior.SetPattern(xlSolid);
  interior.SetPatternColorIndex(xlAutomatic);
}

}  // namespace

void WriteMagicSheet(Application& app, const MagicCore& core, MagicSheet kind) {
  const int n = core.Size();
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const int digit = CellDigit(core.Cell(r, c));
      if (digit != 0) app.Cells(r + 1, c).SetValue(double(digit));
      else app.Cells(r + 1, c).SetValue(std::string(" "));
    }
  if (kind == MagicSheet::Diagonals) {
    for (int a = 1; a <= n; ++a) {
      app.GetRange(CellAddress(a, a + 1)).Select();
      ShadeSelection(app);
      app.GetRange(CellAddress(a, n - a + 2)).Select();
      ShadeSelection(app);
    }
  }
  SizeAllCells(app, 3, 20);
  app.GetRange("A2:" + CellAddress(n, n + 1)).Select();
  app.Selection().SetHorizontalAlignment(xlCenter);
  FrameSelection(app, true);
  if (kind == MagicSheet::Regions) {
    const std::pair<const char*, int> lines[] = {
        {"C2:C10", xlEdgeRight}, {"F2:F10", xlEdgeRight}, {"A5:I5", xlEdgeTop}, {"A8:I8", xlEdgeTop}};
    for (const auto& [range, edge] : lines) {
      app.GetRange(range).Select();
      SetSelectionBorder(app, edge, xlContinuous, xlThick);
    }
  }
}

void ExportMagicSquare(QWidget* parent, const QString& caption, const MagicCore& core,
                       MagicSheet kind) {
  RunExport(parent, caption, [&](Application& app) { WriteMagicSheet(app, core, kind); });
}

}  // namespace talvo::magic
