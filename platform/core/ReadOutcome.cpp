#include "ReadOutcome.h"

namespace talvo {

const char* ReadOutcomeDetail(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::Structure: return "Hiba: Hibás szerkezet!";
    case ReadOutcome::DataSize: return "Hiba: Hibás adatméret!";
    case ReadOutcome::SumMismatch: return "Hiba: Nem megegyező sor és oszlop adatok!";
    case ReadOutcome::Crc: return "Hiba: Hibás CRC!";
    case ReadOutcome::Version: return "Hiba: Rossz verzió!";
    case ReadOutcome::Loaded:
    case ReadOutcome::NoFile: break;
  }
  return "";
}

}  // namespace talvo
