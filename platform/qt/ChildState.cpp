#include "ChildState.h"

#include <QCoreApplication>
#include <QPointer>

#include "MessagePump.h"

namespace talvo {

namespace {
QPointer<QObject> g_mainWindow;
}

void SetMainWindow(QObject* window) { g_mainWindow = window; }
QObject* MainWindow() { return g_mainWindow.data(); }

void PostChildState() {
  if (!g_mainWindow) return;
  QCoreApplication::postEvent(g_mainWindow.data(), new QEvent(WM_CHILDSTATE));
  RequestMessagePass();
}

}  // namespace talvo
