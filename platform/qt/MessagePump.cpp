#include "MessagePump.h"

#include <QCoreApplication>
#include <chrono>

namespace talvo {

namespace {
using Clock = std::chrono::steady_clock;
constexpr unsigned kCallsBetweenClockReads = 256;

bool g_passRequested = false;
unsigned g_callsSinceClock = 0;
Clock::duration g_slice = std::chrono::milliseconds(10);
bool g_paintPending = false;
Clock::time_point g_lastPass = Clock::now();
}  // namespace

void ProcessMessages() {
  g_passRequested = false;
  g_paintPending = false;
  g_callsSinceClock = 0;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  g_lastPass = Clock::now();
}

void ProcessMessagesIfDue() {
  if (g_passRequested) {
    ProcessMessages();
    return;
  }
  if (++g_callsSinceClock < kCallsBetweenClockReads) return;
  g_callsSinceClock = 0;
  if (Clock::now() - g_lastPass >= g_slice) ProcessMessages();
}

void RequestMessagePass() { g_passRequested = true; }

void NotePendingPaint() {
  if (g_paintPending) return;
  g_paintPending = true;
  // Check the clock at the very next call.
  g_callsSinceClock = kCallsBetweenClockReads;
}

void SetMessageSliceMs(int ms) { g_slice = std::chrono::milliseconds(ms); }

}  // namespace talvo
