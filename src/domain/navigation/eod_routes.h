#pragma once

// The Quenda end of day, opened from the checkout's ways out; it takes no
// arguments.

struct QuendaEodPage {
  static constexpr const char* kRoute = "QuendaEODRoute";
  static constexpr const char* kPath = "/eod";
};
