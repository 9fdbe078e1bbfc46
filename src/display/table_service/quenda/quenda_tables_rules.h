#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "domain/clock_time/clock_time_state.h"
#include "display/table_service/notifications_bloc.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/employee_pin_lookup.h"
#include "ui_kit/theme/color_role.h"

// What the Quenda tables layouts show and let through, decided without
// rendering: the menus and sheets by the employee's rights, the off-duty and
// pick-mode rules, the bars, and the notifications dialog's sort and widths.
namespace QuendaTablesRules {

// The view flag of a right for the signed-in employee.
using HasRight = std::function<bool(const ApplicationRightModel& right)>;
// Reads the shared rights in force now.
HasRight liveRights();

// Clocked out or on a break by the latest time-card record.
bool offDuty(const ClockTimeState& state);

enum class ClockControl { clockIn, clockOut };
// "Clock out" while the latest record says working, whatever the status.
ClockControl clockControl(const ClockTimeState& state);

enum class MenuAction {
  quickOrder,
  toGo,
  delivery,
  transferCheck,
  mergeTables,
  transactions,
  onlineOrders,
  eod,
  reports,
  options,
  history,
  notifications,
  errors,
  failedPrintouts,
  printingQueue,
  openCashRegister,
  kitchenDisplay,
  readyScreen,
  items,
  categories,
  modifiers,
  tips,
  employees,
  menuRotation,
  accessTypes,
  paymentTypes,
  salesPoints,
  taxesAndFees,
  inventoryImport,
  printShiftInfo,
  closeBatch,
  tableLayouts,
  updateMenu,
  settings,
};

struct MenuEntry {
  MenuAction action = MenuAction::options;
  QString labelKey;
  // Asked through the access PIN before the action runs; none when null.
  const ApplicationRightModel* accessRight = nullptr;
  // The sheet closes before the action (a dialog opened over it leaves it).
  bool closesSheet = true;
  // The entry closes its screen when that screen is already the top route.
  QString toggledRoute;
  double opacity = 1.0;
  // Takes taps.
  bool enabled = true;
};

// The portrait layout's "Actions" sheet and its "Options" sheet.
std::vector<MenuEntry> actionsSheet(const HasRight& has);
std::vector<MenuEntry> optionsSheet(const HasRight& has);

struct MenuColumn {
  QString titleKey;
  std::vector<MenuEntry> entries;
};
// The album's options panel: "Guides" only with one of its rights, then
// "Device", "Employee" and "Other".
std::vector<MenuColumn> optionsPanel(const HasRight& has);

// The route class of the page an entry's action opens by itself; empty for
// the actions that raise a dialog or run in place.
QString pageOf(MenuAction action);
// Whether the page of a route class has a screen.
using OpensScreen = std::function<bool(const QString& routeName)>;
// The entries without those whose page has no screen, and the columns
// without those that only such entries filled; an unset test keeps them all.
std::vector<MenuEntry> withScreens(std::vector<MenuEntry> entries, const OpensScreen& opens);
std::vector<MenuColumn> withScreens(std::vector<MenuColumn> columns, const OpensScreen& opens);

// The album's side menu below its workplace box. `enabled` is false in pick
// mode (every entry at half opacity and inert); off duty the six own entries
// are at 0.4 and inert while "E.O.D." and "Reports" work; while the clock
// state is not completed the six own entries are left out.
std::vector<MenuEntry> sideMenu(const HasRight& has, const ClockTimeState& clock, bool enabled);

struct Counter {
  NotificationsTab tab = NotificationsTab::Notifications;
  QString labelKey;
  ColorRole colour = ColorRole::info;
  int count = 0;
  double opacity = 1.0;
  bool enabled = true;
};
// The side menu's counters; the errors counter only with the settings right,
// as the error log holds request data.
std::vector<Counter> counters(const NotificationsState& state, const HasRight& has, bool enabled);
// The tabs of the notifications dialog the employee may see.
std::vector<NotificationsTab> visibleTabs(const HasRight& has);

// A top-bar control: shown, its opacity and whether it takes taps.
struct Control {
  bool shown = true;
  double opacity = 1.0;
  bool enabled = true;
};
// History and Options of the top menu: hidden until the clock state is
// completed, at 0.4 and inert off duty; History at half opacity without
// "pos.interface.order_list".
Control historyControl(const ClockTimeState& clock, const HasRight& has);
Control optionsControl(const ClockTimeState& clock);
// The portrait "Actions" entry: dimmed off duty but still opening its sheet.
Control actionsControl(const ClockTimeState& clock);
// The room view: empty until the clock state is completed; off duty at 0.4
// without taps.
Control roomView(const ClockTimeState& clock);

enum class TopBarKind { merge, transfer, controls };
struct TopBar {
  TopBarKind kind = TopBarKind::controls;
  bool backButton = false;      // album, pick mode
  bool exitAndClock = false;    // outside pick mode
  bool historyAndOptions = false;  // album, outside pick mode
  bool actions = false;         // portrait, outside pick mode
  ColorRole background = ColorRole::bar;  // portrait
};
TopBar albumTopBar(bool mergeMode, bool transferMode, bool pickMode);
TopBar portraitTopBar(bool mergeMode, bool transferMode, bool pickMode);

struct BottomPanel {
  bool shown = false;
  bool toGo = false;
  bool quickOrder = false;
};
BottomPanel portraitBottomPanel(bool pickMode, const HasRight& has);

enum class RouteStep { push, closeTop };
RouteStep toggleRoute(const QString& topRoute, const QString& route);

// Notifications dialog.
inline constexpr double kBackArrowOnlyWidth = 500;
inline constexpr double kPrintoutTimeBesideWidth = 750;
bool backArrowOnly(double screenWidth);
bool printoutTimeBeside(double screenWidth);
// The width shares of the three tabs: three for the selected one.
std::array<int, 3> tabShares(NotificationsTab selected);
// The order a sort tap asks for, and whether the arrow points up.
NotificationsOrder nextOrder(NotificationsOrder current);
bool sortArrowUp(NotificationsOrder current);
// The indices of `times` in shown order; an absent or unreadable time counts
// as `now`, and equal times keep their list order.
std::vector<int> shownOrder(const std::vector<std::optional<QString>>& times, NotificationsOrder order,
                            const QDateTime& now);
// A value a row writes out, or the placeholder of an absent one.
QString shownValue(const std::optional<QString>& value);
// An error-log text as shown: masked, so rows written before masking
// existed show no secret either.
QString shownLogText(const std::optional<QString>& text);
// The print jobs "Remove All" removes: the listed jobs of this workplace.
std::vector<QString> removableJobs(const std::vector<SNotificationFailedPrintouts>& listed,
                                   const std::optional<QString>& workplaceId);

// A clock out by PIN goes on only for a PIN that names the signed-in
// employee alone.
bool clockOutAllowed(const PinMatch& match, const QString& signedInEmployeeId);
// The time the welcome dialog names after a clock in.
QString clockInTime(const ClockTimeState& state, const QDateTime& now);
// The full name of the clocked-in employee, "" when not stored.
QString clockedInName(const ClockTimeState& state);

// What the tables screen raises for a new clock state: the refused clock
// out, whose first action leads to what stands in the way, or the welcome
// after a clock in.
struct ClockDialog {
  enum class Kind { none, refusedClockOut, welcome };
  enum class Way { none, openOrders, transactions };
  Kind kind = Kind::none;
  Way way = Way::none;
  QString text;        // the refusal
  QString employeeId;  // whose orders or transactions the way opens
  QString name;        // the welcome's employee, `fallbackName` when not stored
  QString time;        // the welcome's clock-in time
};
ClockDialog clockDialog(const ClockTimeState& state, const QDateTime& now, const QString& fallbackName);

}  // namespace QuendaTablesRules
