#pragma once

// The partner portal's root page. The route table keeps its nested
// sections and pages; the root shows them (partner_portal_hosting.h).
struct PartnerPortalPage {
  static constexpr const char* kRoute = "PartnerPortalRootRoute";
  static constexpr const char* kPath = "/partner-portal";
};
