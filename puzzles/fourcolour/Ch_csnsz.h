#pragma once
// Placeholder until the kind's window lands.

#include <cstdint>

#include "Childwin.h"

class TCsakNegySzinCHild : public TMDIChild {
  Q_OBJECT
public:
  explicit TCsakNegySzinCHild(QWidget* parent = nullptr) : TMDIChild(parent) {}
  int32_t MapRows = 0;
  int32_t MapCols = 0;
  void LayoutAndDraw() {}
  void LoadPuzzle() {}
};
