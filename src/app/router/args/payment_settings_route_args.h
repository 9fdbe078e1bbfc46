/*
 * Argument records for adding and editing payment types and taxes, each listing its members in a
 * static fields() tuple. The ids come with a path parameter, the other members with a field name
 * only.
 */
#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/venue_routes.h"

// The money settings' editors (payment types, tip presets, taxes and
// fees): pages with no screen yet, kept by the route table
// (app_route_table.cpp).

struct TypesOfPaymentsAddEditRouteArgs {
  // Every member is optional, so a default-constructed record is complete, which suits a route
  // declared with Given::optional.
  std::optional<QString> paymentTypeId;
  std::optional<QString> name;
  std::optional<QString> key;

  static constexpr const char* kRecord = "TypesOfPaymentsAddEditRouteArgs";
  static constexpr auto fields() {
    // Only paymentTypeId is bound to the path; a page opened by path alone gets no name from it.
    return std::tuple{pathField("paymentTypeId", &TypesOfPaymentsAddEditRouteArgs::paymentTypeId,
                                "paymentTypeId", PathParam::ifPresent),
                      field("name", &TypesOfPaymentsAddEditRouteArgs::name),
                      field("key", &TypesOfPaymentsAddEditRouteArgs::key)};
  }
};

struct TaxesAndFeesAddRouteArgs {
  // An empty optional means no value was given, which is distinct from a Json holding null.
  std::optional<Json> ndsType;
  std::optional<QString> key;

  static constexpr const char* kRecord = "TaxesAndFeesAddRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("ndsType", &TaxesAndFeesAddRouteArgs::ndsType),
                      field("key", &TaxesAndFeesAddRouteArgs::key)};
  }
};

struct TaxesAndFeesEditRouteArgs {
  // Not optional, so a default-constructed record has an empty id that looks the same as one never
  // set.
  QString id;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "TaxesAndFeesEditRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &TaxesAndFeesEditRouteArgs::id, "id"),
                      field("key", &TaxesAndFeesEditRouteArgs::key)};
  }
};
