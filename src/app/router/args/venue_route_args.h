#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/venue_routes.h"

// The venue's editors (the access types, schedules and
// menus, sales points, workplaces, rooms and tables): pages with no screen
// yet, kept by the route table (app_route_table.cpp).

struct AccessTypesEditCategoryRouteArgs {
  QString id;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "AccessTypesEditCategoryRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &AccessTypesEditCategoryRouteArgs::id, "id"),
                      field("key", &AccessTypesEditCategoryRouteArgs::key)};
  }
};

struct AddScheduleRouteArgs {
  std::optional<QString> key;
  std::optional<Json> schedule;

  static constexpr const char* kRecord = "AddScheduleRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddScheduleRouteArgs::key),
                      field("schedule", &AddScheduleRouteArgs::schedule)};
  }
};

struct ScheduleSelectionRouteArgs {
  Json selectedSchedules = Json::array();    // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ScheduleSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("selectedSchedules", &ScheduleSelectionRouteArgs::selectedSchedules),
                      field("onApply", &ScheduleSelectionRouteArgs::onApply),
                      field("key", &ScheduleSelectionRouteArgs::key)};
  }
};

struct AddMenuRotationRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sMenu;

  static constexpr const char* kRecord = "AddMenuRotationRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddMenuRotationRouteArgs::key),
                      field("sMenu", &AddMenuRotationRouteArgs::sMenu)};
  }
};

struct AddEditRoomRouteArgs {
  std::optional<QString> key;
  std::optional<Json> room;
  std::optional<QString> sAutomatedPointId;

  static constexpr const char* kRecord = "AddEditRoomRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditRoomRouteArgs::key), field("room", &AddEditRoomRouteArgs::room),
                      field("sAutomatedPointId", &AddEditRoomRouteArgs::sAutomatedPointId)};
  }
};

struct AddEditTablesRouteArgs {
  std::optional<QString> key;
  std::optional<Json> table;
  std::optional<QString> sLocationId;

  static constexpr const char* kRecord = "AddEditTablesRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditTablesRouteArgs::key),
                      field("table", &AddEditTablesRouteArgs::table),
                      field("sLocationId", &AddEditTablesRouteArgs::sLocationId)};
  }
};
