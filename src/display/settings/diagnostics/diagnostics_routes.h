#pragma once

// The diagnostics screen: how this terminal reaches its servers, with the
// socket tools. The general settings open it.
struct DiagnosticsPage {
  static constexpr const char* kRoute = "DiagnosticsRoute";
  static constexpr const char* kPath = "/diagnostics-screen";
};
