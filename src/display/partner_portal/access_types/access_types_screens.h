#pragma once

#include <functional>

#include "display/partner_portal/access_types/access_types_flow_controller.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The access-type section of the portal ("/partner-portal/access_types").
struct PartnerAccessTypesPage {
  static constexpr const char* kRoute = "PartnerAccessTypesFlowRoute";
  static constexpr const char* kPath = "access_types";
};

// What the section's page is made from, asked each time it opens.
std::function<PartnerAccessTypesFlowController::Services()> partnerAccessTypesServices(ScreenPorts& ports);

void registerPartnerAccessTypesScreens(ScreenRoutes& routes,
                                       std::function<PartnerAccessTypesFlowController::Services()> services);
