#include "platform/window_mode/system_bars.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace {

// QWindow::Visibility::FullScreen: the window is reached through its meta
// object, so that this layer stays free of the GUI library.
constexpr int kSystemBarsFullScreen = 5;

}  // namespace

namespace SystemBars {

void apply(QObject* window, bool shown) {
  if (!window) return;
  const QVariant visibility = window->property("visibility");
  if (!visibility.isValid()) return;
  const bool fullScreen = visibility.toInt() == kSystemBarsFullScreen;
  if (shown && fullScreen) {
    QMetaObject::invokeMethod(window, "showNormal");
  } else if (!shown && !fullScreen) {
    QMetaObject::invokeMethod(window, "showFullScreen");
  }
}

}  // namespace SystemBars
