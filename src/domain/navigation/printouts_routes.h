#pragma once

// The printouts screen: the print jobs of this terminal, with reprint and clear.
struct PrintoutPage {
  static constexpr const char* kRoute = "PrintoutRoute";
  static constexpr const char* kPath = "/printout";
};
