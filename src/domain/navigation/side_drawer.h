#pragma once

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
};
