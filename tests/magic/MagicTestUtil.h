#pragma once
// Helpers the magic-square tests share: boards from ASCII rows, and a step hook that
// counts and redraws as the window's search step does.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "MagicCore.h"
#include "StepHook.h"
#include "TextReader.h"

namespace magictest {

inline std::string Rows(const QStringList& rows) {
  std::string out;
  for (const QString& r : rows) out += r.toStdString() + "\r\n";
  return out;
}

// Reads the rows (and for magic 2 the size line first) as a file would give them.
inline talvo::ReadOutcome ReadInto(talvo::magic::MagicCore& core, const std::string& data) {
  talvo::TextReader in(data);
  return core.Read(in);
}

// The file's bytes as the writer makes them.
inline std::string Saved(talvo::magic::MagicCore& core) {
  std::string bytes;
  core.Write(bytes);
  return bytes;
}

inline QStringList Lines(const talvo::magic::MagicCore& core) {
  QStringList out;
  for (const std::string& l : core.BoardLines()) out << QString::fromStdString(l);
  return out;
}

// The window's step: the counter starts at 1 and a redraw comes when it reaches the
// interval. Records the total step number of every redraw, and can press STOP.
class RecordingHook : public talvo::StepHook {
public:
  RecordingHook(bool& stop, int interval, long long stopAt = 0)
      : stop_(stop), interval_(interval), stopAt_(stopAt) {}
  void Step() override {
    ++steps;
    if (++counter_ >= interval_) {
      redraws.push_back(steps);
      counter_ = 0;
    }
    if (stopAt_ > 0 && steps == stopAt_) stop_ = true;
  }
  long long steps = 0;
  std::vector<long long> redraws;

private:
  bool& stop_;
  int interval_;
  long long stopAt_;
  int counter_ = 1;
};

}  // namespace magictest
