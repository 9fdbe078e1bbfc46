#include "platform/window_mode/kiosk_window.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

Q_LOGGING_CATEGORY(lcKioskWindow, "velmar.platform.kiosk_window")

namespace {

// QWindow::Visibility::FullScreen.
constexpr int kKioskFullScreen = 5;
// The flags the kiosk adds: no frame, no title or buttons, above the others.
constexpr Qt::WindowFlags kKioskFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

bool kioskWindowIsFullScreen(const QObject* window) {
  const QVariant visibility = window->property("visibility");
  return visibility.isValid() && visibility.toInt() == kKioskFullScreen;
}

Qt::WindowFlags kioskWindowFlags(const QObject* window) {
  return window->property("flags").value<Qt::WindowFlags>();
}

class LinuxKioskWindow : public KioskWindow {
 public:
  bool enter(QObject* window) override {
    if (!window || !window->property("visibility").isValid()) return false;
    if (kioskWindowIsFullScreen(window)) return false;
    window->setProperty("flags", QVariant::fromValue(kioskWindowFlags(window) | kKioskFlags));
    // A window manager (where there is one) takes the window's new flags and
    // the focus only after the window is shown again.
    for (const char* step :
         {"showFullScreen", "requestActivate", "hide", "showFullScreen", "requestActivate"})
      QMetaObject::invokeMethod(window, step);
    return true;
  }

  void leave(QObject* window) override {
    // A window that is not full screen is no kiosk window: it stays as it is.
    if (!window || !kioskWindowIsFullScreen(window)) return;
    window->setProperty("flags", QVariant::fromValue(kioskWindowFlags(window) & ~kKioskFlags));
    QMetaObject::invokeMethod(window, "showNormal");
    qCInfo(lcKioskWindow) << "the window is an ordinary one again";
  }
};

}  // namespace

KioskWindow& KioskWindow::platform() {
  static LinuxKioskWindow layer;
  return layer;
}
