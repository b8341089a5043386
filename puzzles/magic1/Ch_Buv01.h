#pragma once
// Placeholder until the kind's window lands.

#include <cstdint>

#include "Childwin.h"

class TBuvosNegyzet01CHild : public TMDIChild {
  Q_OBJECT
public:
  explicit TBuvosNegyzet01CHild(QWidget* parent = nullptr) : TMDIChild(parent) {}

  void LoadPuzzle() {}
};
