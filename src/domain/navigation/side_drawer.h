#pragma once

#include <functional>

// How a screen or a state machine opens the side drawer of the layout on
// screen without knowing the shell: the PIN screen's last work mode and the
// clock-time screens open it, the drawer's own entries close it. The shell
// implements it and hands it in.
class SideDrawer {
 public:
  virtual ~SideDrawer() = default;

  virtual void open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Opens it as open() does; `dismissed` runs once when the operator closes
  // it (its gesture, a tap beside it, its back arrow), never when a change of
  // page or another opening closes it.
  virtual void openWatched(std::function<void()> dismissed) {
    (void)dismissed;
    open();
  }
  // The operator's own closing.
  virtual void dismiss() { close(); }
};
