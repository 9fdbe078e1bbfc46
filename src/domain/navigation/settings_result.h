#pragma once

#include <utility>

// How the settings screen tells whoever opened it that it closed with an
// accepted change: it calls accept() before it closes, and the opener takes
// the answer once the page is gone (the side drawer then synchronises).
class SettingsResult {
 public:
  static void accept() { accepted() = true; }
  // The answer of the last closing, cleared as it is read.
  static bool take() { return std::exchange(accepted(), false); }

 private:
  static bool& accepted() {
    static bool value = false;
    return value;
  }
};
