#pragma once
// WM_CHILDSTATE: the message a puzzle window posts to the frame to have its commands
// recomputed. It is always posted, never sent, so the frame's update never runs inside
// the puzzle window's call that asked for it.

#include <QEvent>

class QObject;

namespace talvo {

constexpr int kWmUser = 0x0400;
constexpr int kWmChildState = kWmUser + 400;  // 0x0590
// Our event type for it: QEvent::User + 400.
inline const QEvent::Type WM_CHILDSTATE = static_cast<QEvent::Type>(QEvent::User + 400);

// The application's main window, which receives the posted messages.
void SetMainWindow(QObject* window);
QObject* MainWindow();

// Posts WM_CHILDSTATE to the main window (if there is one) and returns at once.
void PostChildState();

}  // namespace talvo
