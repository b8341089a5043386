#pragma once
// The message pump the searches call after every counted step.
//
// A full pass of the event loop costs about a microsecond even with nothing to do, which
// would make a search many times slower than its own work. ProcessMessagesIfDue() runs a
// full pass only when one is due: a message of ours was posted, or a short time slice has
// passed since the last pass (input from the window system is therefore handled within a
// few milliseconds). A pass that took long (a large picture painted) pushes the next one
// further off, up to 16 ms, so painting stays a small part of the search's time and STOP
// is still seen at once. The clock itself is read only every few hundred calls.
//
// Redraws during a search are cheap until one can be seen: when a picture is due (at most
// every 16 ms), the pump first asks for one (CaptureWanted), the search's next redraw step
// captures its board (NotePendingPaint), and the pass that follows paints exactly that
// board.

namespace talvo {

// A full pass: handles every pending event, posted events and paints included.
void ProcessMessages();

// The cheap check described above.
void ProcessMessagesIfDue();

// Asks for a full pass at the next ProcessMessagesIfDue().
void RequestMessagePass();

// True when the next redraw step should capture its board for painting.
bool CaptureWanted();

// A redraw captured a new picture: it is painted at the next pass, which comes at once
// unless one ran less than a time slice ago.
void NotePendingPaint();

// The time slice in milliseconds (default 10).
void SetMessageSliceMs(int ms);

}  // namespace talvo
