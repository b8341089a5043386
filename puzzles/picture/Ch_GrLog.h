#pragma once
// Placeholder until the kind's window lands.

#include <cstdint>

#include "Childwin.h"

class TGrafilogCHild : public TMDIChild {
  Q_OBJECT
public:
  explicit TGrafilogCHild(QWidget* parent = nullptr) : TMDIChild(parent) {}
  void AskPuzzleSize() {}
  void LoadPuzzle() {}
};
