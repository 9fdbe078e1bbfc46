#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "domain/navigation/route.h"
#include "domain/navigation/route_record.h"

// The partner portal's pages under "/partner-portal" (a partner, a merchant,
// an access type, an employee of the partner), kept by the shell's route
// table; the portal's root page opens them by these classes.

struct PartnerRootRouteArgs {
  QString partnerId;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "PartnerRootRouteArgs";
  static constexpr auto fields() {
    return std::tuple{
        pathField("partnerId", &PartnerRootRouteArgs::partnerId, "partnerId", PathParam::ifPresent),
        field("key", &PartnerRootRouteArgs::key)};
  }
};

struct EditMerchantRouteArgs {
  int merchantId = 0;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "EditMerchantRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("merchantId", &EditMerchantRouteArgs::merchantId, "merchantId"),
                      field("key", &EditMerchantRouteArgs::key)};
  }
};

struct PartnerAccessTypeRootRouteArgs {
  int accessTypeId = 0;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "PartnerAccessTypeRootRouteArgs";
  static constexpr auto fields() {
    return std::tuple{
        pathField("accessTypeId", &PartnerAccessTypeRootRouteArgs::accessTypeId, "accessTypeId"),
        field("key", &PartnerAccessTypeRootRouteArgs::key)};
  }
};

struct PartnerEmployeeRouteArgs {
  int id = 0;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "PartnerEmployeeRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &PartnerEmployeeRouteArgs::id, "employeeId"),
                      field("key", &PartnerEmployeeRouteArgs::key)};
  }
};

using PartnerPortalRootRoute = Route<"PartnerPortalRootRoute">;
using PartnerProfileRoute = Route<"PartnerProfileRoute">;
using PartnersFlowRoute = Route<"PartnersFlowRoute">;
using PartnerCatalogRoute = Route<"PartnerCatalogRoute">;
using PartnerRootRoute = Route<"PartnerRootRoute", PartnerRootRouteArgs>;
using MerchantRootRoute = Route<"MerchantRootRoute">;
using MerchantCatalogRoute = Route<"MerchantCatalogRoute">;
using EditMerchantRoute = Route<"EditMerchantRoute", EditMerchantRouteArgs>;
using EditPartnerRoute = Route<"EditPartnerRoute">;
using CreatePartnerRoute = Route<"CreatePartnerRoute">;
using PartnerAccessTypesFlowRoute = Route<"PartnerAccessTypesFlowRoute">;
using PartnerAccessTypesCatalogRoute = Route<"PartnerAccessTypesCatalogRoute">;
using PartnerAccessTypeRootRoute = Route<"PartnerAccessTypeRootRoute", PartnerAccessTypeRootRouteArgs>;
using PartnerEditAccessTypeRoute = Route<"PartnerEditAccessTypeRoute">;
using PartnerCopyAccessTypeRoute = Route<"PartnerCopyAccessTypeRoute">;
using PartnerCreateAccessTypeRoute = Route<"PartnerCreateAccessTypeRoute">;
using PartnerEmployeesFlowRoute = Route<"PartnerEmployeesFlowRoute">;
using PartnerEmployeesCatalogRoute = Route<"PartnerEmployeesCatalogRoute">;
using PartnerEmployeeRoute = Route<"PartnerEmployeeRoute", PartnerEmployeeRouteArgs>;
using InvitePartnerEmployeeRoute = Route<"InvitePartnerEmployeeRoute">;
