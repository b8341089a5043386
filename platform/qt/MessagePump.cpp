#include "MessagePump.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

namespace talvo {

namespace {
using Clock = std::chrono::steady_clock;
constexpr unsigned kCallsBetweenClockReads = 256;

bool g_passRequested = false;
unsigned g_callsSinceClock = 0;
Clock::duration g_slice = std::chrono::milliseconds(10);
bool g_paintPending = false;
bool g_captureWanted = true;
Clock::time_point g_lastPass = Clock::now();
Clock::time_point g_lastPaint = Clock::now();
// Pictures of a running search reach the screen at most at a screen's rate; input is
// still handled every slice.
constexpr auto kPaintInterval = std::chrono::milliseconds(16);
}  // namespace

// A pass that painted a large picture may take milliseconds; the next one waits at least
// four times as long, so painting never takes more than a fifth of the search's time.
Clock::duration g_wait = g_slice;
constexpr auto kLongestWait = std::chrono::milliseconds(16);

void ProcessMessages() {
  g_passRequested = false;
  g_callsSinceClock = 0;
  const Clock::time_point start = Clock::now();
  if (g_paintPending) g_lastPaint = start;
  g_paintPending = false;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  g_lastPass = Clock::now();
  g_wait = std::min<Clock::duration>(std::max<Clock::duration>(g_slice, 4 * (g_lastPass - start)),
                                     kLongestWait);
}

void ProcessMessagesIfDue() {
  if (g_passRequested) {
    ProcessMessages();
    return;
  }
  if (++g_callsSinceClock < kCallsBetweenClockReads) return;
  g_callsSinceClock = 0;
  const Clock::time_point now = Clock::now();
  if (now - g_lastPass < g_wait) return;
  // Time for a picture: the search's next redraw step captures its board first, and the
  // pass after it paints that board (a capture asks for the pass at once). A capture asked
  // for stays asked for over passes without one, until a redraw step comes.
  if (!g_paintPending && !g_captureWanted && now - g_lastPaint >= kPaintInterval) {
    g_captureWanted = true;
    return;
  }
  ProcessMessages();
}

bool CaptureWanted() { return g_captureWanted; }

void RequestMessagePass() { g_passRequested = true; }

void NotePendingPaint() {
  g_captureWanted = false;
  if (g_paintPending) return;
  g_paintPending = true;
  // Check the clock at the very next call.
  g_callsSinceClock = kCallsBetweenClockReads;
}

void SetMessageSliceMs(int ms) { g_wait = g_slice = std::chrono::milliseconds(ms); }

}  // namespace talvo
