/*
 * Decides what the Quenda tables screen shows, from the rights, the clock state and the screen's
 * modes, and does nothing on screen itself. The menu builders return ordered entries already cut
 * down by right; withScreens then drops those whose page, named by pageOf, cannot be opened. The
 * clock state passes through offDuty and the completed test into the controls, the room view and
 * the side menu, so these dim together. The rest shapes notification lists, print job removal and
 * the clock dialogs. No function here keeps state between calls, so a caller asks again after a
 * change of rights or clock.
 */
#include "display/table_service/quenda/quenda_tables_rules.h"

#include <algorithm>
#include <numeric>

#include "core/errors/secret_masker.h"

namespace QuendaTablesRules {

namespace {

using R = ApplicationRights;

// Opacity of what is held back because the employee is off duty.
constexpr double kQuendaDimmed = 0.4;
// Opacity of what is switched off for another reason: the whole menu is disabled, or the history
// right is missing.
constexpr double kQuendaInert = 0.5;

// The entry keeps the pointer to the right, not a copy, so it must point at something that
// outlives the entry, as the ApplicationRights members passed here do. Null leaves the entry
// without a PIN right. The key is read as Latin-1.
MenuEntry quendaEntry(MenuAction action, const char* key, const ApplicationRightModel* access = nullptr) {
  MenuEntry e;
  e.action = action;
  e.labelKey = QString::fromLatin1(key);
  e.accessRight = access;
  return e;
}

// Takes and returns the entry by value so that the helpers can be nested around quendaEntry. The
// route should be the one pageOf gives for the same action, as it is for eod, reports and history.
MenuEntry quendaToggling(MenuEntry e, const char* route) {
  e.toggledRoute = QString::fromLatin1(route);
  return e;
}

// For entries whose tap leaves the sheet open.
MenuEntry quendaStaying(MenuEntry e) {
  e.closesSheet = false;
  return e;
}

// Only completed counts. In the restricted and clockedIn states, which raise a dialog, this is
// false as well, so the controls built on it are hidden until the state is completed again.
bool quendaClockCompleted(const ClockTimeState& clock) { return clock.status == ClockTimeBlocStatus::completed; }

// The venue's own back-office pages, after the catalogue and the staff in
// both the panel and the sheet; each page's route asks its right.
void quendaVenueGuides(const HasRight& has, std::vector<MenuEntry>& out) {
  // The import entry at the end shares the items right with items and categories, so taking that
  // right away removes three entries at once.
  if (has(R::sRole)) out.push_back(quendaEntry(MenuAction::accessTypes, "accessTypes"));
  if (has(R::sTypesOfPayment)) out.push_back(quendaEntry(MenuAction::paymentTypes, "typesOfPayments"));
  if (has(R::sAutomatedPoint)) out.push_back(quendaEntry(MenuAction::salesPoints, "drawerContentSalesPoints"));
  if (has(R::sNdsType)) out.push_back(quendaEntry(MenuAction::taxesAndFees, "taxesAndFees"));
  if (has(R::sItems)) out.push_back(quendaEntry(MenuAction::inventoryImport, "inventoryImportLabel"));
}

// The "Guides" entries in the panel's order; the options sheet lists the
// same destinations in its own order.
std::vector<MenuEntry> quendaGuides(const HasRight& has) {
  // Can come back empty when none of the rights is held; optionsPanel relies on that to leave the
  // column out.
  std::vector<MenuEntry> out;
  if (has(R::sModifier)) out.push_back(quendaEntry(MenuAction::modifiers, "drawerContentModifiers"));
  if (has(R::sItems)) out.push_back(quendaEntry(MenuAction::items, "reportsContentItems"));
  if (has(R::sTips)) out.push_back(quendaEntry(MenuAction::tips, "drawerContentTips"));
  if (has(R::sItems)) out.push_back(quendaEntry(MenuAction::categories, "reportsContentCategories"));
  if (has(R::sEmployee)) out.push_back(quendaEntry(MenuAction::employees, "reportsContentEmployees"));
  if (has(R::sMenu)) out.push_back(quendaEntry(MenuAction::menuRotation, "drawerContentMenuRotation"));
  quendaVenueGuides(has, out);
  return out;
}

}  // namespace

// The right's view flag is read at each call and nothing is captured, so one function made at
// start keeps following later changes to the rights.
HasRight liveRights() {
  return [](const ApplicationRightModel& right) { return right.view; };
}

// A missing value becomes an empty string, which matches neither digit, so an unknown clock state
// counts as on duty. State "0" with event "1" is off duty; state "0" with no event, or with event
// "2", is not.
bool offDuty(const ClockTimeState& state) {
  const QString event = state.lastEvent.value_or(QString());
  return state.lastState.value_or(QString()) == QLatin1String("0") &&
         (event == QLatin1String("0") || event == QLatin1String("1"));
}

// Looks at the last state alone, not at the event, so it is not the opposite of offDuty: state "0"
// with event "2" offers clock in although offDuty is false. A missing state offers clock in too.
ClockControl clockControl(const ClockTimeState& state) {
  return state.lastState.value_or(QString()) == QLatin1String("1") ? ClockControl::clockOut : ClockControl::clockIn;
}

// The order here is the order on the sheet, and positions move with the rights: transferCheck is
// at index 1 with the delivery right and at index 0 without it. With no rights at all, options,
// notifications and failedPrintouts remain.
std::vector<MenuEntry> actionsSheet(const HasRight& has) {
  std::vector<MenuEntry> out;
  if (has(R::posInterfaceDelivery)) out.push_back(quendaEntry(MenuAction::delivery, "settingsAppearanceDelivery"));
  if (has(R::posOrderChangeTable)) {
    // Both entries name the right that already let them be listed, so that it can be asked again
    // by PIN when the entry is tapped.
    out.push_back(quendaEntry(MenuAction::transferCheck, "tableServiceQuendaTransferCheck", &R::posOrderChangeTable));
    out.push_back(quendaEntry(MenuAction::mergeTables, "tableServiceQuendaMerge", &R::posOrderChangeTable));
  }
  if (has(R::posInterfaceOrderList)) out.push_back(quendaEntry(MenuAction::transactions, "tableServiceQuendaTransactions"));
  if (has(R::posInterfaceDelivery)) out.push_back(quendaEntry(MenuAction::onlineOrders, "tableServiceQuendaOnlineOrders"));
  if (has(R::posInterfaceReports)) {
    out.push_back(quendaToggling(quendaEntry(MenuAction::eod, "tableServiceQuendaEod", &R::posInterfaceReports), "QuendaEODRoute"));
    out.push_back(quendaToggling(quendaEntry(MenuAction::reports, "settingsAppearanceReports"), "ReportsRoute"));
  }
  out.push_back(quendaEntry(MenuAction::options, "tableServiceQuendaOptions"));
  if (has(R::posInterfaceOrderList))
    out.push_back(quendaToggling(quendaEntry(MenuAction::history, "tableServiceQuendaHistory"), "OrderListRoute"));
  out.push_back(quendaStaying(quendaEntry(MenuAction::notifications, "tableServiceQuendaNotifications")));
  // The same right governs the Errors tab in visibleTabs and the errors counter, so change the
  // three together or an entry could lead to a tab that is not there.
  if (has(R::posInterfaceSettings)) out.push_back(quendaStaying(quendaEntry(MenuAction::errors, "tableServiceQuendaError")));
  out.push_back(quendaStaying(quendaEntry(MenuAction::failedPrintouts, "tableServiceQuendaFailedPrintouts")));
  return out;
}

// One flat list for the portrait sheet. It shares most destinations with optionsPanel but has its
// own order and some labels of its own, so a new entry usually has to be added in both. With no
// rights, printingQueue and updateMenu remain.
std::vector<MenuEntry> optionsSheet(const HasRight& has) {
  std::vector<MenuEntry> out;
  out.push_back(quendaEntry(MenuAction::printingQueue, "tableServiceQuendaPrintingQueue"));
  if (has(R::posHardwareOpenCashDraw))
    out.push_back(quendaEntry(MenuAction::openCashRegister, "tableServiceQuendaOpenCashRegister", &R::posHardwareOpenCashDraw));
  // Labelled differently from the panel's entry, though the action and so the page are the same.
  if (has(R::posInterfaceKds)) out.push_back(quendaEntry(MenuAction::kitchenDisplay, "tableServiceQuendaKitchenReceipt"));
  if (has(R::posInterfaceOrderReadyScreen))
    out.push_back(quendaEntry(MenuAction::readyScreen, "tableServiceQuendaReadyScreen", &R::posInterfaceOrderReadyScreen));
  if (has(R::sItems)) out.push_back(quendaEntry(MenuAction::items, "reportsContentItems"));
  if (has(R::sItems)) out.push_back(quendaEntry(MenuAction::categories, "reportsContentCategories"));
  if (has(R::sModifier)) out.push_back(quendaEntry(MenuAction::modifiers, "drawerContentModifiers"));
  if (has(R::sTips)) out.push_back(quendaEntry(MenuAction::tips, "drawerContentTips"));
  if (has(R::sEmployee)) out.push_back(quendaEntry(MenuAction::employees, "reportsContentEmployees"));
  if (has(R::sMenu)) out.push_back(quendaEntry(MenuAction::menuRotation, "drawerContentMenuRotation"));
  quendaVenueGuides(has, out);
  if (has(R::posInterfaceReports))
    out.push_back(quendaStaying(quendaEntry(MenuAction::printShiftInfo, "tableServiceQuendaPrintShiftInfo")));
  // Closing the batch moves money: its right is asked before the request.
  if (has(R::posOrdersAllowCloseBatchWithPendingTips))
    out.push_back(quendaStaying(quendaEntry(MenuAction::closeBatch, "reportsButtonsCloseBatch",
                                &R::posOrdersAllowCloseBatchWithPendingTips)));
  if (has(R::posInterfaceAreaConstruction)) out.push_back(quendaEntry(MenuAction::tableLayouts, "areaConstructorTitle"));
  out.push_back(quendaStaying(quendaEntry(MenuAction::updateMenu, "tableServiceQuendaUpdateMenu")));
  if (has(R::posInterfaceSettings)) out.push_back(quendaEntry(MenuAction::settings, "tableServiceQuendaSettings"));
  return out;
}

// Only the guides column is left out when empty. The employee column is added even when neither of
// its rights is held, and then has a heading and no entries.
std::vector<MenuColumn> optionsPanel(const HasRight& has) {
  std::vector<MenuColumn> out;
  // The emptiness test comes before the move, since the list must not be read once it has been
  // moved into the column.
  if (auto g = quendaGuides(has); !g.empty()) out.push_back({QStringLiteral("tableServiceQuendaGuides"), std::move(g)});

  MenuColumn device{QStringLiteral("tableServiceQuendaDevice"), {}};
  device.entries.push_back(quendaEntry(MenuAction::printingQueue, "tableServiceQuendaPrintingQueue"));
  if (has(R::posHardwareOpenCashDraw))
    device.entries.push_back(
        quendaEntry(MenuAction::openCashRegister, "tableServiceQuendaOpenCashRegister", &R::posHardwareOpenCashDraw));
  if (has(R::posInterfaceKds)) device.entries.push_back(quendaEntry(MenuAction::kitchenDisplay, "tableServiceQuendaKds"));
  if (has(R::posInterfaceOrderReadyScreen))
    device.entries.push_back(
        quendaEntry(MenuAction::readyScreen, "tableServiceQuendaReadyScreen", &R::posInterfaceOrderReadyScreen));
  out.push_back(std::move(device));

  MenuColumn employee{QStringLiteral("drawerEmployee"), {}};
  if (has(R::posInterfaceReports))
    employee.entries.push_back(
        quendaEntry(MenuAction::printShiftInfo, "tableServiceQuendaPrintShiftInfo", &R::posInterfaceReports));
  if (has(R::posOrdersAllowCloseBatchWithPendingTips))
    employee.entries.push_back(
        quendaEntry(MenuAction::closeBatch, "reportsButtonsCloseBatch", &R::posOrdersAllowCloseBatchWithPendingTips));
  out.push_back(std::move(employee));

  MenuColumn other{QStringLiteral("tableServiceQuendaOther"), {}};
  other.entries.push_back(quendaEntry(MenuAction::updateMenu, "tableServiceQuendaUpdateMenu"));
  if (has(R::posInterfaceAreaConstruction))
    other.entries.push_back(quendaEntry(MenuAction::tableLayouts, "settingsAppearanceTableLayout"));
  if (has(R::posInterfaceSettings)) other.entries.push_back(quendaEntry(MenuAction::settings, "tableServiceQuendaSettings"));
  out.push_back(std::move(other));
  return out;
}

// The names must match the navigator's routes exactly, because withScreens asks about them by
// name.
QString pageOf(MenuAction action) {
  switch (action) {
    case MenuAction::transactions:
      return QStringLiteral("TransactionsRoute");
    case MenuAction::onlineOrders:
      return QStringLiteral("DeliveryRoute");
    case MenuAction::eod:
      return QStringLiteral("QuendaEODRoute");
    case MenuAction::reports:
      return QStringLiteral("ReportsRoute");
    case MenuAction::history:
      return QStringLiteral("OrderListRoute");
    case MenuAction::printingQueue:
      return QStringLiteral("PrintoutRoute");
    case MenuAction::kitchenDisplay:
      return QStringLiteral("KitchenRoute");
    case MenuAction::readyScreen:
      return QStringLiteral("OrderReadyRoute");
    case MenuAction::items:
      return QStringLiteral("ItemsDashboardRoute");
    case MenuAction::categories:
      return QStringLiteral("CategoriesDashboardRoute");
    case MenuAction::modifiers:
      return QStringLiteral("ModifiersDashboardRoute");
    case MenuAction::tips:
      return QStringLiteral("TipsDashboardRoute");
    case MenuAction::employees:
      return QStringLiteral("EmployeesDashboardRoute");
    case MenuAction::menuRotation:
      return QStringLiteral("MenuRotationDashboardRoute");
    case MenuAction::accessTypes:
      return QStringLiteral("AccessTypesWrapperRoute");
    case MenuAction::paymentTypes:
      return QStringLiteral("TypesOfPaymentsWrapperRoute");
    case MenuAction::salesPoints:
      return QStringLiteral("SalesPointsDashboardRoute");
    case MenuAction::taxesAndFees:
      return QStringLiteral("TaxesAndFeesWrapperRoute");
    case MenuAction::inventoryImport:
      return QStringLiteral("InventoryImportRoute");
    // An empty name means the action has no page to check, as with closeBatch, updateMenu or
    // quickOrder. A new action that opens a page needs its own case: the default keeps the
    // compiler silent, and withScreens would then offer it even where the page has no screen.
    default:
      return {};
  }
}

// Without a function to ask, the list passes through unchanged. The order of the remaining entries
// is kept. If KitchenRoute has no screen, kitchenDisplay goes, while tableLayouts stays because it
// has no page name.
std::vector<MenuEntry> withScreens(std::vector<MenuEntry> entries, const OpensScreen& opens) {
  if (!opens) return entries;
  std::erase_if(entries, [&opens](const MenuEntry& e) {
    const QString page = pageOf(e.action);
    return !page.isEmpty() && !opens(page);
  });
  return entries;
}

std::vector<MenuColumn> withScreens(std::vector<MenuColumn> columns, const OpensScreen& opens) {
  if (!opens) return columns;
  std::vector<MenuColumn> kept;
  for (MenuColumn& column : columns) {
    // Must be read before the entries are moved out on the next line. It tells a column emptied by
    // the filter, which is dropped, from one that was empty already, which is kept with its
    // heading.
    const bool hadEntries = !column.entries.empty();
    column.entries = withScreens(std::move(column.entries), opens);
    // A column that only the missing screens filled goes with them.
    if (hadEntries && column.entries.empty()) continue;
    kept.push_back(std::move(column));
  }
  return kept;
}

// Until the clock state is completed only the plain entries appear: toGo and reports by right, and
// eod. These also stay usable off duty, since plain looks at the enabled flag alone.
std::vector<MenuEntry> sideMenu(const HasRight& has, const ClockTimeState& clock, bool enabled) {
  const bool away = offDuty(clock);
  const bool loaded = quendaClockCompleted(clock);
  std::vector<MenuEntry> out;
  // The six own entries: absent until the clock state is read, held back off duty.
  auto own = [&](MenuEntry e) {
    if (!loaded) return;
    e.enabled = enabled && !away;
    // The disabled look wins over the off-duty one: disabled and off duty gives 0.5, enabled and
    // off duty gives 0.4, enabled and on duty gives 1.0.
    e.opacity = !enabled ? kQuendaInert : away ? kQuendaDimmed : 1.0;
    out.push_back(std::move(e));
  };
  auto plain = [&](MenuEntry e) {
    e.enabled = enabled;
    e.opacity = enabled ? 1.0 : kQuendaInert;
    out.push_back(std::move(e));
  };
  if (has(R::posInterfaceQuickOrder)) own(quendaEntry(MenuAction::quickOrder, "drawerContentQuickOrder"));
  if (has(R::posInterfaceToGoOrder)) plain(quendaEntry(MenuAction::toGo, "tableServiceQuendaTogo"));
  if (has(R::posInterfaceDelivery))
    own(quendaEntry(MenuAction::delivery, "settingsAppearanceDelivery", &R::posInterfaceDelivery));
  if (has(R::posOrderChangeTable)) {
    own(quendaEntry(MenuAction::transferCheck, "tableServiceQuendaTransferCheck", &R::posOrderChangeTable));
    own(quendaEntry(MenuAction::mergeTables, "tableServiceQuendaMerge", &R::posOrderChangeTable));
  }
  if (has(R::posInterfaceOrderList)) own(quendaEntry(MenuAction::transactions, "tableServiceQuendaTransactions"));
  if (has(R::posInterfaceDelivery))
    own(quendaEntry(MenuAction::onlineOrders, "tableServiceQuendaOnlineOrders", &R::posInterfaceDelivery));
  // Listed without testing the reports right, unlike in the actions sheet; the right is named on
  // the entry instead, to be asked when it is tapped.
  plain(quendaToggling(quendaEntry(MenuAction::eod, "tableServiceQuendaEod", &R::posInterfaceReports), "QuendaEODRoute"));
  if (has(R::posInterfaceReports)) plain(quendaToggling(quendaEntry(MenuAction::reports, "settingsAppearanceReports"), "ReportsRoute"));
  return out;
}

// The position in this list is not a fixed tab number: without the settings right Printouts moves
// up from index 2 to index 1. Go by the tab value.
std::vector<NotificationsTab> visibleTabs(const HasRight& has) {
  std::vector<NotificationsTab> out{NotificationsTab::Notifications};
  if (has(R::posInterfaceSettings)) out.push_back(NotificationsTab::Errors);
  out.push_back(NotificationsTab::Printouts);
  return out;
}

// The order differs from visibleTabs, which is why each counter carries its own tab. Counters with
// a count of zero are listed as well.
std::vector<Counter> counters(const NotificationsState& state, const HasRight& has, bool enabled) {
  std::vector<Counter> out;
  const double opacity = enabled ? 1.0 : kQuendaInert;
  if (has(R::posInterfaceSettings))
    out.push_back({NotificationsTab::Errors, QStringLiteral("tableServiceQuendaError"), ColorRole::attention,
                   int(state.errors.size()), opacity, enabled});
  out.push_back({NotificationsTab::Printouts, QStringLiteral("tableServiceQuendaFailedPrintouts"),
                 ColorRole::failure, int(state.printoutsErrors.size()), opacity, enabled});
  out.push_back({NotificationsTab::Notifications, QStringLiteral("tableServiceQuendaNotifications"),
                 ColorRole::infoSoft, int(state.notifications.size()), opacity, enabled});
  return out;
}

// The tests run from strongest to weakest. A missing right is checked before duty, so an employee
// who lacks it sees 0.5 on and off duty, and 0.4 appears only for one who holds it.
Control historyControl(const ClockTimeState& clock, const HasRight& has) {
  if (!quendaClockCompleted(clock)) return {false, 1.0, false};
  if (!has(R::posInterfaceOrderList)) return {true, kQuendaInert, false};
  if (offDuty(clock)) return {true, kQuendaDimmed, false};
  return {};
}

// Follows the clock only. No right is asked here, since the entries behind the button are cut down
// one by one.
Control optionsControl(const ClockTimeState& clock) {
  if (!quendaClockCompleted(clock)) return {false, 1.0, false};
  if (offDuty(clock)) return {true, kQuendaDimmed, false};
  return {};
}

// Off duty the button is only dimmed and stays enabled, unlike History and Options.
Control actionsControl(const ClockTimeState& clock) {
  if (!quendaClockCompleted(clock)) return {false, 1.0, false};
  return {true, offDuty(clock) ? kQuendaDimmed : 1.0, true};
}

// The room is hidden until the clock state is completed, then dimmed and disabled while off duty.
Control roomView(const ClockTimeState& clock) {
  if (!quendaClockCompleted(clock)) return {false, 1.0, false};
  if (offDuty(clock)) return {true, kQuendaDimmed, false};
  return {};
}

// Merge wins if both modes are set. Pick mode counts only outside both: it trades exit, clock,
// History and Options for the back button.
TopBar albumTopBar(bool mergeMode, bool transferMode, bool pickMode) {
  TopBar bar;
  if (mergeMode) {
    bar.kind = TopBarKind::merge;
  } else if (transferMode) {
    bar.kind = TopBarKind::transfer;
  } else {
    bar.backButton = pickMode;
    bar.exitAndClock = !pickMode;
    bar.historyAndOptions = !pickMode;
  }
  return bar;
}

TopBar portraitTopBar(bool mergeMode, bool transferMode, bool pickMode) {
  TopBar bar;
  // Depends on the transfer mode alone, so a merge without transfer keeps the normal bar colour.
  bar.background = transferMode ? ColorRole::barMode : ColorRole::bar;
  if (mergeMode) {
    bar.kind = TopBarKind::merge;
  } else if (transferMode) {
    bar.kind = TopBarKind::transfer;
  } else {
    bar.exitAndClock = !pickMode;
    bar.actions = !pickMode;
  }
  return bar;
}

// Pick mode gives the default panel. Otherwise the panel is shown even if neither right is held,
// with both of its buttons off.
BottomPanel portraitBottomPanel(bool pickMode, const HasRight& has) {
  if (pickMode) return {};
  return {true, has(R::posInterfaceToGoOrder), has(R::posInterfaceQuickOrder)};
}

// Compares with the top route only. A route that is open further down the stack still gives push.
RouteStep toggleRoute(const QString& topRoute, const QString& route) {
  return topRoute == route ? RouteStep::closeTop : RouteStep::push;
}

// Both width limits are inclusive: a screen exactly as wide as the limit gets the narrow arrow, or
// the time beside the printout.
bool backArrowOnly(double screenWidth) { return screenWidth <= kBackArrowOnlyWidth; }
bool printoutTimeBeside(double screenWidth) { return screenWidth >= kPrintoutTimeBesideWidth; }

std::array<int, 3> tabShares(NotificationsTab selected) {
  std::array<int, 3> shares{1, 1, 1};
  // The tab's value is used as the index, so the tabs must keep the values 0 to 2; a fourth tab
  // needs a larger array. The selected tab gets 3 parts of 5, or 60 percent, and the other two 20
  // percent each.
  shares[static_cast<std::size_t>(selected)] = 3;
  return shares;
}

NotificationsOrder nextOrder(NotificationsOrder current) {
  return current == NotificationsOrder::DESC ? NotificationsOrder::ASC : NotificationsOrder::DESC;
}

// Must be given the order in force, not the one nextOrder would switch to.
bool sortArrowUp(NotificationsOrder current) { return current == NotificationsOrder::DESC; }

// Returns positions into times, not the times themselves, so the caller can lay out its own rows
// in that order. With 10:00, none and 12:00 on one day and now at 13:00, DESC gives 1, 2, 0 and
// ASC gives 0, 2, 1.
std::vector<int> shownOrder(const std::vector<std::optional<QString>>& times, NotificationsOrder order,
                            const QDateTime& now) {
  std::vector<QDateTime> at;
  at.reserve(times.size());
  for (const auto& text : times) {
    QDateTime parsed;
    if (text) {
      parsed = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      // The ISO form, with a T between date and time, is tried only when the spaced form does not
      // fit.
      if (!parsed.isValid()) parsed = QDateTime::fromString(*text, Qt::ISODate);
    }
    // A missing or unreadable time stands in as now, so it sorts as the newest among past times.
    // Such rows share the same moment and therefore tie.
    at.push_back(parsed.isValid() ? parsed : now);
  }
  std::vector<int> index(times.size());
  std::iota(index.begin(), index.end(), 0);
  std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
    // The comparisons must stay strict, as the sort requires. Equal times keep their incoming
    // order in both directions, so ASC is not always DESC reversed.
    return order == NotificationsOrder::DESC ? at[a] > at[b] : at[a] < at[b];
  });
  return index;
}

// A missing value is shown as the word null, while an empty string stays empty.
QString shownValue(const std::optional<QString>& value) {
  if (!value || *value == QLatin1String("null")) return QStringLiteral("null");
  return *value;
}

// Log text passes through the masker before it is shown; a missing text has nothing to mask.
QString shownLogText(const std::optional<QString>& text) {
  return text ? SecretMasker::maskText(*text) : QStringLiteral("null");
}

// Gives the ids in listed order. Without a workplace id nothing is removable, because a job must
// belong to this workplace.
std::vector<QString> removableJobs(const std::vector<SNotificationFailedPrintouts>& listed,
                                   const std::optional<QString>& workplaceId) {
  std::vector<QString> out;
  if (!workplaceId) return out;
  for (const auto& row : listed) {
    const PrintQueue& job = row.printJob;
    // A job without an id cannot be named in a removal, so it is passed over like one from another
    // workplace.
    if (job.id.isEmpty() || job.wpId != *workplaceId) continue;
    // Jobs that printed or are already marked deleted are left out. An unset mark counts as not
    // deleted.
    if (job.lastResult == QLatin1String("success") || job.markDeleted.value_or(QString()) == QLatin1String("1")) continue;
    out.push_back(job.id);
  }
  return out;
}

// The PIN must match exactly one employee, and that must be the one signed in. The employee is
// tested before its id is read. An empty signed-in id is refused, since it would otherwise equal
// an employee whose id is empty.
bool clockOutAllowed(const PinMatch& match, const QString& signedInEmployeeId) {
  return match.kind == PinMatch::Kind::one && match.employee && !signedInEmployeeId.isEmpty() &&
         match.employee->id == signedInEmployeeId;
}

QString clockInTime(const ClockTimeState& state, const QDateTime& now) {
  if (state.clockTimeData.empty()) {
    // With no clock data the current time is given in both forms: at 14:05 this is "14:05 2:05
    // PM".
    return now.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + now.toString(QStringLiteral("h:mm AP"));
  }
  // Keeps what stands before the first dash of the first record: "09:15 - 17:30" gives "09:15". A
  // range without a dash is returned whole, trimmed.
  return state.clockTimeData.front().timeRange.section(QLatin1Char('-'), 0, 0).trimmed();
}

// The first employee with the id wins. An empty result means no match or an empty name, and
// clockDialog treats both alike.
QString clockedInName(const ClockTimeState& state) {
  for (const SEmployee& e : state.employees)
    if (e.id == state.employeeId) return e.fio;
  return {};
}

// Only the restricted and clockedIn states fill the dialog; for other states it comes back with
// its defaults.
ClockDialog clockDialog(const ClockTimeState& state, const QDateTime& now, const QString& fallbackName) {
  ClockDialog d;
  if (state.status == ClockTimeBlocStatus::restricted) {
    d.kind = ClockDialog::Kind::refusedClockOut;
    d.text = state.error.value_or(QString());
    d.employeeId = state.transactionEmployeeId;
    // Unpaid orders lead to the open orders and paid ones to the transactions. Another error type
    // keeps the default way, and the text is still shown.
    if (state.errorType == ClockTimeErrorType::openOrdersUnpaid) d.way = ClockDialog::Way::openOrders;
    if (state.errorType == ClockTimeErrorType::openOrdersPaid) d.way = ClockDialog::Way::transactions;
  } else if (state.status == ClockTimeBlocStatus::clockedIn) {
    d.kind = ClockDialog::Kind::welcome;
    d.time = clockInTime(state, now);
    d.name = clockedInName(state);
    if (d.name.isEmpty()) d.name = fallbackName;
  }
  return d;
}

}  // namespace QuendaTablesRules
