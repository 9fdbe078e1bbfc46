/*
 * Builds the bars, side menu, counters and options panel of the Quenda tables screen and carries
 * out their taps. refresh() computes all of them anew from the modes, the rights, the clock state
 * and the notifications, and the tap handlers look up the tapped entry in the result. Menu entries
 * then pass through carryOut(), which asks the access PIN where one is needed, to run(), which
 * navigates or calls a service. Clock states also go to react(), which raises the welcome or
 * clock-out dialog. Work that waits runs in guarded coroutines, which hold the shared flows or a
 * QPointer because this object may be gone when they resume.
 */
#include "display/table_service/quenda/quenda_tables_menus.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "display/table_service/quenda/quenda_tables_dialogs.h"
#include "display/table_service/table_service_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/printouts_routes.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/theme/role_palette.h"

using namespace QuendaTablesRules;

namespace {

// The row keeps a copy of its entry, so a tap acts on exactly what was shown without computing the
// menu again.
QuendaMenuRow quendaMenuRow(const MenuEntry& entry, int column) {
  QuendaMenuRow row;
  row.label = AppLocalizations::instance().format(entry.labelKey);
  row.opacity = entry.opacity;
  row.enabled = entry.enabled;
  row.column = column;
  row.entry = entry;
  return row;
}

}  // namespace

QuendaTablesMenus::QuendaTablesMenus(Services services, bool pickMode, QObject* parent)
    : QObject(parent), s_(std::move(services)), pickMode_(pickMode) {
  // Must be set before the refresh() at the end, which passes the rights to most of the rules.
  if (!s_.rights) s_.rights = liveRights();
  // Without a clock machine (a terminal without time cards) the employee
  // counts as on duty.
  noClock_.status = ClockTimeBlocStatus::completed;
  noClock_.lastState = QStringLiteral("1");
  // Shared, so that a coroutine still waiting on a PIN or a printer keeps the flows alive after
  // the menus are destroyed.
  flows_ = std::make_shared<QuendaMenuFlows>(s_.flows);
  if (s_.clock)
    clockWatch_ = s_.clock->onState([this](const ClockTimeState& state) {
      // The bars and menus take the new clock state first, so they are already right beneath a
      // dialog that react() raises.
      refresh();
      react(state);
    });
  if (s_.notifications)
    notificationsWatch_ = s_.notifications->onState([this](const NotificationsState&) { refresh(); });
  // Fills the models at once, without waiting for either machine to report a state.
  refresh();
}

QuendaTablesMenus::~QuendaTablesMenus() = default;

const ClockTimeState& QuendaTablesMenus::clockState() const { return s_.clock ? s_.clock->state() : noClock_; }

void QuendaTablesMenus::setModes(bool mergeMode, bool transferMode) {
  // transferMode_ shapes more than the bars: run() reads it to decide whether the transfer action
  // enters or leaves the mode.
  mergeMode_ = mergeMode;
  transferMode_ = transferMode;
  refresh();
}

// Everything is replaced and changed() is sent once at the end, so the view never reads a new bar
// beside an old panel on that signal.
void QuendaTablesMenus::refresh() {
  const ClockTimeState& clock = clockState();
  bar_ = albumTopBar(mergeMode_, transferMode_, pickMode_);
  history_ = historyControl(clock, s_.rights);
  options_ = optionsControl(clock);
  room_ = roomView(clock);
  portrait_ = portraitTopBar(mergeMode_, transferMode_, pickMode_);
  actions_ = actionsControl(clock);
  bottom_ = portraitBottomPanel(pickMode_, s_.rights);

  std::vector<QuendaMenuRow> side;
  for (const MenuEntry& e : QuendaTablesRules::sideMenu(s_.rights, clock, !pickMode_)) side.push_back(quendaMenuRow(e, 0));
  side_.setRecords(std::move(side));

  std::vector<QuendaCounterRow> counters;
  // Stands in when there is no notifications machine, so the counters are still built, from an
  // empty state.
  const NotificationsState none;
  const NotificationsState& notes = s_.notifications ? s_.notifications->state() : none;
  for (const Counter& c : QuendaTablesRules::counters(notes, s_.rights, !pickMode_)) {
    QuendaCounterRow row;
    row.label = AppLocalizations::instance().format(c.labelKey);
    // The counters keep their colours in either brightness.
    row.colour = RolePalette::steady(c.colour, ThemeFamily::quenda);
    row.count = c.count;
    row.opacity = c.opacity;
    row.enabled = c.enabled;
    row.tab = static_cast<int>(c.tab);
    counters.push_back(row);
  }
  counters_.setRecords(std::move(counters));

  std::vector<QuendaMenuRow> panel;
  // The panel is one flat list in which each row carries its column number. Two columns of three
  // and two entries give seven rows: heading 0 and entries 1 to 3 in column 0, heading 4 and
  // entries 5 and 6 in column 1. Headings take up an index too, so tapPanel() has to skip them.
  int column = 0;
  for (const MenuColumn& c : withScreens(QuendaTablesRules::optionsPanel(s_.rights), opensScreen())) {
    QuendaMenuRow heading;
    heading.label = AppLocalizations::instance().format(c.titleKey).toUpper();
    heading.heading = true;
    heading.column = column;
    panel.push_back(heading);
    for (const MenuEntry& e : c.entries) {
      QuendaMenuRow row = quendaMenuRow(e, column);
      // Close batch waits, grey, for the shift figures it decides by.
      if (e.action == MenuAction::closeBatch && flows_->figures() != QuendaMenuFlows::Figures::ready) {
        row.enabled = false;
        // A failed read leaves the row disabled but not busy, so it does not look as if the
        // figures were still on their way.
        row.busy = flows_->figures() == QuendaMenuFlows::Figures::loading;
      }
      panel.push_back(row);
    }
    ++column;
  }
  panelColumns_ = column;
  panel_.setRecords(std::move(panel));
  emit changed();
}

bool QuendaTablesMenus::clockOut() const { return clockControl(clockState()) == ClockControl::clockOut; }

QString QuendaTablesMenus::employeeName() const { return s_.employeeName ? s_.employeeName() : QString(); }

QString QuendaTablesMenus::accountLogin() const {
  const QString login = s_.accountLogin ? s_.accountLogin() : QString();
  return login.isEmpty() ? AppLocalizations::instance().format(QStringLiteral("tableServiceQuendaAccountName"))
                         : login;
}

QString QuendaTablesMenus::workplaceName() const {
  const QString name = s_.workplaceName ? s_.workplaceName() : QString();
  return name.isEmpty() ? AppLocalizations::instance().format(QStringLiteral("drawerHeaderWorkplace")) : name;
}

// tapActionsSheet() receives a position in this list and builds its entries by the same
// expression; change the two together, or a tap carries out another label's action.
QStringList QuendaTablesMenus::actionsSheetLabels() const {
  QStringList labels;
  for (const MenuEntry& e : withScreens(actionsSheet(s_.rights), opensScreen()))
    labels << AppLocalizations::instance().format(e.labelKey);
  return labels;
}

// Meant for one call per opening and not for a binding that follows changed(): loadFigures() runs
// refresh(), which sends changed() itself. The order of the labels must match the entries of
// tapOptionsSheet().
QStringList QuendaTablesMenus::optionsSheetLabels() {
  // Each opening of the sheet reads the shift figures once, for its close batch.
  loadFigures();
  QStringList labels;
  for (const MenuEntry& e : withScreens(optionsSheet(s_.rights), opensScreen()))
    labels << AppLocalizations::instance().format(e.labelKey);
  return labels;
}

// The result tells the view whether to close the sheet. The entries are computed again at the tap,
// so a changed right can make the list shorter than the one shown; an index beyond its end closes
// the sheet and does nothing else.
bool QuendaTablesMenus::tapActionsSheet(int index) {
  const std::vector<MenuEntry> entries = withScreens(actionsSheet(s_.rights), opensScreen());
  if (index < 0 || index >= int(entries.size())) return true;
  const MenuEntry& entry = entries[static_cast<size_t>(index)];
  // "Options" opens the second sheet, which the view raises itself.
  if (entry.action != MenuAction::options) carryOut(entry);
  return entry.closesSheet;
}

// Works like tapActionsSheet(), but each entry is carried out, as this sheet opens no further one.
bool QuendaTablesMenus::tapOptionsSheet(int index) {
  const std::vector<MenuEntry> entries = withScreens(optionsSheet(s_.rights), opensScreen());
  if (index < 0 || index >= int(entries.size())) return true;
  const MenuEntry& entry = entries[static_cast<size_t>(index)];
  carryOut(entry);
  return entry.closesSheet;
}

void QuendaTablesMenus::tapSideMenu(int index) {
  const auto& rows = side_.records();
  // The enabled flag is tested here as well as shown, so a tap that still arrives on a grey row
  // has no effect.
  if (index < 0 || index >= int(rows.size()) || !rows[index].enabled) return;
  carryOut(rows[index].entry);
}

void QuendaTablesMenus::tapCounter(int index) {
  const auto& rows = counters_.records();
  if (index < 0 || index >= int(rows.size()) || !rows[index].enabled) return;
  // Opens the notifications dialog on the counter's own tab, without going through carryOut().
  if (s_.openNotifications) s_.openNotifications(static_cast<NotificationsTab>(rows[index].tab));
}

void QuendaTablesMenus::tapPanel(int index) {
  const auto& rows = panel_.records();
  if (index < 0 || index >= int(rows.size()) || rows[index].heading || !rows[index].enabled) return;
  // Refers into the panel's records, so nothing may rebuild the panel before carryOut() has taken
  // the entry; closeOptions() only flips its flag and signals.
  const MenuEntry& entry = rows[index].entry;
  // Only these two close the panel; after any other entry it stays open.
  if (entry.action == MenuAction::tableLayouts || entry.action == MenuAction::settings) closeOptions();
  carryOut(entry);
}

void QuendaTablesMenus::tapHistory() {
  if (!history_.enabled) return;
  // The history control is no menu row, so its entry is put together here. The route name lets
  // run() close the order list when it is already on top.
  carryOut(MenuEntry{MenuAction::history, {}, nullptr, true, QStringLiteral("OrderListRoute")});
}

void QuendaTablesMenus::tapOptions() {
  if (!options_.enabled) return;
  optionsOpen_ = !optionsOpen_;
  // The shift figures are read once as the panel opens, for its close batch.
  if (optionsOpen_) loadFigures();
  emit optionsOpenChanged();
}

// The menus are refreshed twice: below, right after the read has started, and in the coroutine
// once it is done, which is what enables the close batch row when the figures are ready.
void QuendaTablesMenus::loadFigures() {
  std::shared_ptr<QuendaMenuFlows> flows = flows_;
  QPointer<QuendaTablesMenus> self(this);
  spawnGuarded(
      [flows, self]() -> QCoro::Task<> {
        co_await flows->loadFigures();
        if (self) self->refresh();
      },
      lcDisplayTableService(), QStringLiteral("QuendaTablesMenus"), QStringLiteral("loadFigures"));
  refresh();
}

void QuendaTablesMenus::closeOptions() {
  // The signal is sent only for a real change.
  if (!optionsOpen_) return;
  optionsOpen_ = false;
  emit optionsOpenChanged();
}

// Clocking out asks a PIN through the flows, while clocking in only adds an event. The dialog that
// follows comes from react(), when the clock machine reports its state.
void QuendaTablesMenus::tapClock() {
  if (clockOut()) {
    std::shared_ptr<QuendaMenuFlows> flows = flows_;
    spawnGuarded([flows]() -> QCoro::Task<> { co_await flows->clockOutAsked(); }, lcDisplayTableService(),
                 QStringLiteral("QuendaTablesMenus"), QStringLiteral("clockOut"));
    return;
  }
  if (s_.clock) s_.clock->add(ClockTimeClockIn{});
}

// Called for each state the clock machine reports; clockDialog() decides which of them deserve a
// dialog, and `none` ends here. Without a dialog host the state passes silently.
void QuendaTablesMenus::react(const ClockTimeState& state) {
  const ClockDialog d = clockDialog(state, s_.now ? s_.now() : QDateTime::currentDateTime(), employeeName());
  if (d.kind == ClockDialog::Kind::none) return;
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host) return;
  const AppLocalizations& l10n = AppLocalizations::instance();
  if (d.kind == ClockDialog::Kind::welcome) {
    host->raise(std::make_shared<ClockedInWelcomeDialog>(d.time, d.name));
    return;
  }
  QList<NewQuendaDialog::Action> actions;
  Navigator* nav = s_.navigator;  // the router's, outliving the screens
  // Copied for the buttons below, which capture the navigator and this id but not the menus, since
  // the dialog may still be open when they are gone.
  const QString employeeId = d.employeeId;
  switch (d.way) {
    case ClockDialog::Way::openOrders:
      actions << NewQuendaDialog::closing(l10n.format(QStringLiteral("tableServiceQuendaHistory")), [nav, employeeId] {
        if (!nav) return;
        OrderListRouteArgs args;
        args.isTableService = false;
        args.employeeId = employeeId;
        nav->push(std::move(args));
      });
      break;
    case ClockDialog::Way::transactions:
      actions << NewQuendaDialog::closing(l10n.format(QStringLiteral("tableServiceQuendaTransactions")),
                                          [nav, employeeId] {
                                            if (!nav) return;
                                            TransactionsRouteArgs args;
                                            args.employeeId = employeeId;
                                            // The list opens on this employee's payments without a
                                            // tip.
                                            args.tipsFilter = TipsFilterType::noTips;
                                            nav->push(std::move(args));
                                          });
      break;
    case ClockDialog::Way::none:
      break;
  }
  // The last button only closes. Alone it reads OK; beside a button that leads to the orders or
  // transactions it reads Cancel, so the openOrders way gives two buttons and the `none` way one.
  actions << NewQuendaDialog::closing(
      l10n.format(d.way == ClockDialog::Way::none ? QStringLiteral("kitDialogsOk") : QStringLiteral("buttonCancel")));
  // A tap outside closes it, as the Quenda dialogs do.
  host->raise(std::make_shared<NewQuendaDialog>(l10n.format(QStringLiteral("tableServiceQuendaClockOut")), d.text,
                                                std::move(actions), true, true));
}

// Without a navigator the result is an empty function, not one that answers false, so whoever
// receives it must test it before calling. The function holds the navigator alone and does not
// depend on the menus.
QuendaTablesRules::OpensScreen QuendaTablesMenus::opensScreen() const {
  Navigator* nav = s_.navigator;
  if (!nav) return {};
  return [nav](const QString& name) { return nav->opensScreen(name); };
}

void QuendaTablesMenus::exit() {
  if (s_.exit) s_.exit();
}

// The gate before run(): entries without a right pass straight on, the others only after the
// access PIN dialog has answered true.
void QuendaTablesMenus::carryOut(const MenuEntry& entry) {
  // The cash drawer, the close batch and the delivery client editor ask
  // their right themselves.
  if (!entry.accessRight || entry.action == MenuAction::openCashRegister || entry.action == MenuAction::closeBatch ||
      entry.action == MenuAction::delivery) {
    run(entry);
    return;
  }
  AccessPinPort* pin = s_.accessPin;
  // An entry that needs a right is dropped when there is no one to ask; it must not run unchecked.
  if (!pin) return;
  // The menus can be destroyed while the PIN dialog is open, and the action is then dropped. The
  // entry is captured by value because the caller's list or row may be gone by that time.
  QPointer<QuendaTablesMenus> self(this);
  spawnGuarded(
      [self, pin, entry]() -> QCoro::Task<> {
        if (!co_await pin->showAccessToFeatureDialog({entry.accessRight})) co_return;
        if (self) self->run(entry);
      },
      lcDisplayTableService(), QStringLiteral("QuendaTablesMenus"), QStringLiteral("carryOut"));
}

// Does not check rights itself, so taps have to come through carryOut(). An action whose service
// or navigator is not set does nothing.
void QuendaTablesMenus::run(const MenuEntry& entry) {
  Navigator* nav = s_.navigator;
  // A second tap on the same entry goes back: when toggleRoute() finds the entry's route on top,
  // the page is popped, otherwise the given route is pushed. It captures by reference and must
  // therefore be used only within this call.
  auto toggle = [&](auto route) {
    if (!nav) return;
    if (toggleRoute(nav->currentName(), entry.toggledRoute) == RouteStep::closeTop)
      nav->pop();
    else
      nav->push(std::move(route));
  };
  // Puts the tables in place of the current page instead of on top of it. The replacement is
  // awaited, so it runs in a coroutine with its own copy of the arguments.
  auto replaceTables = [&](TablesRouteArgs args) {
    if (!nav) return;
    spawnGuarded([nav, args]() -> QCoro::Task<> { co_await nav->replace(PageRouteInfo(routeTo(args))); },
                 lcDisplayTableService(), QStringLiteral("QuendaTablesMenus"), QStringLiteral("replaceTables"));
  };
  switch (entry.action) {
    case MenuAction::quickOrder:
      if (s_.quickOrder) s_.quickOrder();
      break;
    case MenuAction::toGo:
      if (s_.toGo) s_.toGo();
      break;
    case MenuAction::transferCheck: {
      TablesRouteArgs args;
      // Flips the mode: with transferMode_ already true the tables open with isTransferCheck
      // false, so the same button leaves the transfer.
      args.isTransferCheck = !transferMode_;
      replaceTables(args);
      break;
    }
    case MenuAction::mergeTables: {
      TablesRouteArgs args;
      args.isMergeTables = true;
      replaceTables(args);
      break;
    }
    case MenuAction::transactions:
      if (nav) nav->push(TransactionsRouteArgs{});
      break;
    case MenuAction::onlineOrders:
      if (nav) nav->push(DeliveryPage{});
      break;
    case MenuAction::eod:
      toggle(QuendaEodPage{});
      break;
    case MenuAction::reports: {
      ReportsRouteArgs args;
      args.isTableService = true;
      toggle(args);
      break;
    }
    case MenuAction::history: {
      OrderListRouteArgs args;
      args.isTableService = false;
      toggle(args);
      break;
    }
    case MenuAction::notifications:
      if (s_.openNotifications) s_.openNotifications(NotificationsTab::Notifications);
      break;
    case MenuAction::errors:
      if (s_.openNotifications) s_.openNotifications(NotificationsTab::Errors);
      break;
    case MenuAction::failedPrintouts:
      if (s_.openNotifications) s_.openNotifications(NotificationsTab::Printouts);
      break;
    case MenuAction::tableLayouts:
      if (s_.tableLayouts) s_.tableLayouts();
      break;
    case MenuAction::settings:
      if (s_.settings) s_.settings();
      break;
    case MenuAction::openCashRegister: {
      std::shared_ptr<QuendaMenuFlows> flows = flows_;
      // Copied out of the services, as the printer may answer after the menus are gone.
      auto alert = s_.flows.alert;
      spawnGuarded(
          [flows, alert]() -> QCoro::Task<> {
            co_await flows->openCashRegister();
            // Success leaves the sheet closed, so only a failure reaches the alert, with the
            // printer's own text. The sheet is then reset, because here the alert takes the place
            // of a sheet and nobody else would close it.
            if (flows->cashSheet() == QuendaMenuFlows::CashSheet::failed && alert)
              alert(AppLocalizations::instance().format(QStringLiteral("tableServiceQuendaOpenCashRegister")),
                    flows->cashStatus().text());
            flows->closeCashSheet();
          },
          lcDisplayTableService(), QStringLiteral("QuendaTablesMenus"), QStringLiteral("openCashRegister"));
      break;
    }
    case MenuAction::closeBatch: {
      std::shared_ptr<QuendaMenuFlows> flows = flows_;
      spawnGuarded([flows]() -> QCoro::Task<> { co_await flows->closeBatch(); }, lcDisplayTableService(),
                   QStringLiteral("QuendaTablesMenus"), QStringLiteral("closeBatch"));
      break;
    }
    case MenuAction::printingQueue:
      if (nav) nav->push(PrintoutPage{});
      break;
    case MenuAction::kitchenDisplay:
      if (nav) nav->push(PageRouteInfo(Route<"KitchenRoute">()));
      break;
    case MenuAction::readyScreen:
      if (nav) nav->push(OrderReadyPage{});
      break;
    case MenuAction::items:
      if (nav) nav->push(PageRouteInfo(Route<"ItemsDashboardRoute">()));
      break;
    case MenuAction::categories:
      if (nav) nav->push(PageRouteInfo(Route<"CategoriesDashboardRoute">()));
      break;
    case MenuAction::modifiers:
      if (nav) nav->push(PageRouteInfo(Route<"ModifiersDashboardRoute">()));
      break;
    case MenuAction::tips:
      if (nav) nav->push(PageRouteInfo(Route<"TipsDashboardRoute">()));
      break;
    case MenuAction::employees:
      if (nav) nav->push(PageRouteInfo(Route<"EmployeesDashboardRoute">()));
      break;
    case MenuAction::menuRotation:
      if (nav) nav->push(PageRouteInfo(Route<"MenuRotationDashboardRoute">()));
      break;
    case MenuAction::accessTypes:
      if (nav) nav->push(PageRouteInfo(Route<"AccessTypesWrapperRoute">()));
      break;
    case MenuAction::paymentTypes:
      if (nav) nav->push(PageRouteInfo(Route<"TypesOfPaymentsWrapperRoute">()));
      break;
    case MenuAction::salesPoints: {
      // Over the tables, which have no side drawer: the page goes back to them.
      SalesPointsDashboardRouteArgs args;
      args.showDrawer = false;
      if (nav) nav->push(Route<"SalesPointsDashboardRoute", SalesPointsDashboardRouteArgs, Given::optional>(std::move(args)));
      break;
    }
    case MenuAction::taxesAndFees:
      if (nav) nav->push(PageRouteInfo(Route<"TaxesAndFeesWrapperRoute">()));
      break;
    case MenuAction::inventoryImport:
      if (nav) nav->push(InventoryImportPage{});
      break;
    case MenuAction::updateMenu:
      if (s_.flows.updateMenu) s_.flows.updateMenu();
      break;
    case MenuAction::delivery:
      if (s_.openDeliveryClients) s_.openDeliveryClients();
      break;
    case MenuAction::printShiftInfo:
      if (s_.shiftReport) s_.shiftReport();
      break;
    default:
      // Reached by an action that has no case above; MenuAction::options is one, which is why
      // tapActionsSheet() holds it back. The tap leaves a log line and changes nothing.
      qCInfo(lcDisplayTableService) << "QuendaTablesMenus: no screen for" << entry.labelKey;
      break;
  }
}
