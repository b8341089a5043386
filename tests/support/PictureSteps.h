#pragma once
// What the board picture tests share: the posted events and paints flushed, a board left
// as its search leaves it at a given step, to be painted, and the pictures kept for
// comparing builds.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QtTest>

#include "PuzzleCore.h"
#include "StepHook.h"

inline void Flush() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

class StopAt : public talvo::StepHook {
public:
  StopAt(bool& stop, long at) : stop_(stop), at_(at) {}
  void Step() override {
    if (++steps_ >= at_) stop_ = true;
  }

private:
  bool& stop_;
  long at_;
  long steps_ = 0;
};

// The board as the search leaves it after `steps` steps from the givens.
inline void SearchTo(talvo::PuzzleCore& core, long steps) {
  bool stop = false;
  StopAt hook(stop, steps);
  core.Restart();
  core.Search(hook, stop);
}

// With TALVO_SHOT_DIR set, the pictures compared are also saved there as PNGs, to hold one
// build's pictures against another's.
inline bool KeepingShots() { return !qEnvironmentVariableIsEmpty("TALVO_SHOT_DIR"); }

// Saves `image` as the picture of `what` for the sample at that window size and the scale.
inline void KeepShot(const QImage& image, const QString& sample, QSize size,
                     const QString& what) {
  if (!KeepingShots()) return;
  const QString name = QStringLiteral("%1_%2x%3_%4_x%5.png")
                           .arg(sample)
                           .arg(size.width())
                           .arg(size.height())
                           .arg(what)
                           .arg(qApp->devicePixelRatio());
  const QDir dir(QString::fromLocal8Bit(qgetenv("TALVO_SHOT_DIR")));
  QVERIFY(image.save(dir.filePath(name)));
}
