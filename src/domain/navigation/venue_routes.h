#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The venue's employee pages: the list, opened by the side drawer and the
// editions' menus, the deleted employees and the editor.

struct EmployeesDashboardPage {
  static constexpr const char* kRoute = "EmployeesDashboardRoute";
  static constexpr const char* kPath = "/employees";
};

struct EmployeeRestorePage {
  static constexpr const char* kRoute = "EmployeeRestoreRoute";
  static constexpr const char* kPath = "/employee-restore";
};

struct AddEditEmployeeRouteArgs {
  std::optional<QString> key;
  std::optional<QString> employeeId;  // none for a new employee

  static constexpr const char* kRoute = "AddEditEmployeeRoute";
  static constexpr const char* kPath = "/add-employees";
  static constexpr const char* kRecord = "AddEditEmployeeRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditEmployeeRouteArgs::key),
                      field("employeeId", &AddEditEmployeeRouteArgs::employeeId)};
  }
};

// The access types with their rights; the route table keeps its nested
// list, add and edit pages, and this page shows the panes itself.
struct AccessTypesPage {
  static constexpr const char* kRoute = "AccessTypesWrapperRoute";
  static constexpr const char* kPath = "/access-types";
};

// The schedule editor: a new schedule without `schedule`, else the stored
// row (`STimePrice` as JSON) it changes.
struct AddScheduleRouteArgs {
  std::optional<QString> key;
  std::optional<Json> schedule;

  static constexpr const char* kRoute = "AddScheduleRoute";
  static constexpr const char* kPath = "/add-schedule";
  static constexpr const char* kRecord = "AddScheduleRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddScheduleRouteArgs::key),
                      field("schedule", &AddScheduleRouteArgs::schedule)};
  }
};

// The schedule picker: the schedules ticked when it opens; Apply hands the
// ticked ones (a JSON list of `STimePrice` rows) to `onApply`, back hands
// nothing.
struct ScheduleSelectionRouteArgs {
  Json selectedSchedules = Json::array();    // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "ScheduleSelectionRoute";
  static constexpr const char* kPath = "/schedule-selection";
  static constexpr const char* kRecord = "ScheduleSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("selectedSchedules", &ScheduleSelectionRouteArgs::selectedSchedules),
                      field("onApply", &ScheduleSelectionRouteArgs::onApply),
                      field("key", &ScheduleSelectionRouteArgs::key)};
  }
};
