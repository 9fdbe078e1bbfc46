#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "core/json/json.h"
#include "data/models/s_menu.h"
#include "domain/navigation/route_record.h"

// The menu rotation's pages: the menu list, opened by the side drawer, the
// editions' menus and a stored work mode, the menu editor, and the schedule
// editor and picker that the menu editor opens.

struct MenuRotationDashboardPage {
  static constexpr const char* kRoute = "MenuRotationDashboardRoute";
  static constexpr const char* kPath = "/menu-rotation-dashboard";
};

// The menu editor: a new menu without `sMenu`, else the stored row it
// changes.
struct AddMenuRotationRouteArgs {
  std::optional<QString> key;
  std::optional<SMenu> sMenu;

  static constexpr const char* kRoute = "AddMenuRotationRoute";
  static constexpr const char* kPath = "/add-menu-rotation";
  static constexpr const char* kRecord = "AddMenuRotationRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddMenuRotationRouteArgs::key),
                      field("sMenu", &AddMenuRotationRouteArgs::sMenu)};
  }
};

// The schedule editor: a new schedule without `schedule`, else the stored
// row it changes.
struct AddScheduleRouteArgs {
  std::optional<QString> key;
  std::optional<STimePrice> schedule;

  static constexpr const char* kRoute = "AddScheduleRoute";
  static constexpr const char* kPath = "/add-schedule";
  static constexpr const char* kRecord = "AddScheduleRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddScheduleRouteArgs::key),
                      field("schedule", &AddScheduleRouteArgs::schedule)};
  }
};

// The schedule picker: the schedules ticked when it opens; Apply hands the
// ticked ones to `onApply`, back hands nothing.
struct ScheduleSelectionRouteArgs {
  std::vector<STimePrice> selectedSchedules;                       // required
  std::function<void(const std::vector<STimePrice>&)> onApply;  // required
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
