#pragma once

// The partner portal. The route table keeps its nested partners, profile,
// access types and employees pages; this page shows the sections itself.
struct PartnerPortalPage {
  static constexpr const char* kRoute = "PartnerPortalRootRoute";
  static constexpr const char* kPath = "/partner-portal";
};
