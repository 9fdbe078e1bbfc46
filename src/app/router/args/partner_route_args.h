/*
 * Argument records whose static fields() tuples pair each member with its name, so generic code
 * can walk a record without knowing its type. pathField also ties the member to a path parameter,
 * while field gives it a name alone. A member left out of the tuple stays invisible to such code.
 */
#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The partner portal's pages (a partner, a merchant, an access type, an
// employee of the partner): pages with no screen yet, kept by the route
// table (app_route_table.cpp).

struct PartnerRootRouteArgs {
  // Held as text, while MasterWizardWrapperRouteArgs keeps its partnerId as an optional int, so
  // passing one to the other needs a conversion.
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
  // A plain int cannot tell a missing id from a real 0, unlike the optional key.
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
    // The field name and the path parameter differ here: the member is id, but the path calls it
    // employeeId.
    return std::tuple{pathField("id", &PartnerEmployeeRouteArgs::id, "employeeId"),
                      field("key", &PartnerEmployeeRouteArgs::key)};
  }
};
