#pragma once
// Placeholder until the kind's window lands.

#include <cstdint>

#include "Childwin.h"

class TBuvosNegyzet02CHild : public TMDIChild {
  Q_OBJECT
public:
  explicit TBuvosNegyzet02CHild(QWidget* parent = nullptr) : TMDIChild(parent) {}
  uint8_t BoardSize = 5;
  void LoadPuzzle() {}
};
