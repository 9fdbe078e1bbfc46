#pragma once

// The sign-in's own pages and the pages it leads to; the sign-in itself,
// which other pages return to, is `AuthPage` of the work routes.

#include "domain/navigation/work_routes.h"

struct SelectWorkplacePage {
  static constexpr const char* kRoute = "SelectWorkplaceRoute";
  static constexpr const char* kPath = "/select-workplace";
};

// This terminal as its venue's local server, and as a client of one.
struct ServerSettingsPage {
  static constexpr const char* kRoute = "ServerSettingsRoute";
  static constexpr const char* kPath = "/server";
};
struct ServerClientSettingsPage {
  static constexpr const char* kRoute = "ServerClientSettingsRoute";
  static constexpr const char* kPath = "/server-client";
};

// The business setup wizard, with its default arguments.
struct MasterWizardPage {
  static constexpr const char* kRoute = "MasterWizardWrapperRoute";
  static constexpr const char* kPath = "/master-wizard";
};
