#pragma once

// The reasons and notes section. The route table keeps its nested category,
// items, add and edit pages; this page shows the panes itself.
struct ReasonsAndNotesPage {
  static constexpr const char* kRoute = "ReasonsAndNotesWrapperRoute";
  static constexpr const char* kPath = "/reasons-and-notes";
};
