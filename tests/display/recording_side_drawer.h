#pragma once

#include "domain/navigation/side_drawer.h"

// A side drawer that only remembers whether it is open and how often it
// was opened and closed.
class RecordingSideDrawer : public SideDrawer {
 public:
  void open() override {
    shown = true;
    ++opens;
  }
  void close() override {
    shown = false;
    ++closes;
  }
  bool isOpen() const override { return shown; }

  bool shown = false;
  int opens = 0;
  int closes = 0;
};
