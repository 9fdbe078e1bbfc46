#pragma once

class QObject;

// The self-service kiosk's hold on the terminal's window: full screen,
// above the others and without its frame while the kiosk runs; an ordinary
// window again when it stops.
class KioskWindow {
 public:
  virtual ~KioskWindow() = default;
  // Does nothing on a window already full screen; answers whether it
  // changed the window.
  virtual bool enter(QObject* window) = 0;
  // Does nothing on a window that is not full screen.
  virtual void leave(QObject* window) = 0;

  // The layer of this system: the application's top-level window (a
  // QWindow, reached through its meta object); anything else is left alone.
  static KioskWindow& platform();
};
