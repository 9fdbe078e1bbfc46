/*
 * Stands between the clock-time bloc and the QML page. Button presses go to the bloc as events,
 * and its states come back two ways: the getters and refresh() turn the current state into what
 * the page shows, while react() answers a new state with a dialog, a report or a change of page.
 * The one thing kept here between an action and its answer is the mark that a break start was
 * sent. Work that waits for the navigator holds the navigator and the bloc, not the controller,
 * since the screen may be gone by then.
 */
#include "display/clock_time/clock_time_screen_controller.h"

#include <QPointer>

#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "display/clock_time/clock_time_screen_rules.h"
#include "domain/clock_time/clock_time_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/work_routes.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString clockScreenText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// Where "Open orders" leads for a refusal of `state`.
PageRouteInfo clockScreenOpenOrdersRoute(const ClockTimeState& state, const Edition& edition) {
  // Paid orders are looked for among the transactions in editions that keep them there. Elsewhere
  // they are in the order list, narrowed below to pending tips; a refusal for any other reason
  // opens that list without the filter.
  if (state.errorType == ClockTimeErrorType::openOrdersPaid && edition.clockTime.paidOrdersInTransactions) {
    return routeTo(TransactionsRouteArgs{});
  }
  OrderListRouteArgs args;
  args.isTableService = false;
  args.employeeId = state.transactionEmployeeId;
  if (state.errorType == ClockTimeErrorType::openOrdersPaid) args.typeFiter = OrderListType::pendingTips;
  return routeTo(std::move(args));
}

}  // namespace

// The base class is initialised before the members, so it takes its reference to the bloc before
// the services are moved away. The bloc must not be null.
ClockTimeScreenController::ClockTimeScreenController(Services services, QObject* parent)
    : BlocController(*services.bloc, parent), services_(std::move(services)) {
  // The subscription is a member, so it lasts as long as the screen does.
  following_ = services_.bloc->onState([this](const ClockTimeState& state) { react(state); });
  // Fills the rows from what the bloc already holds, so that the list need not wait for the load
  // asked for next.
  refresh();
  load();
}

ClockTimeScreenController::~ClockTimeScreenController() = default;

ClockTimeScreenController::Status ClockTimeScreenController::status() const {
  // Status lists its values in the order of ClockTimeShown.
  return static_cast<Status>(ClockTimeScreenRules::shownOf(services_.bloc->state().status));
}

ClockTimeScreenController::Layout ClockTimeScreenController::layout() const {
  switch (ClockTimeScreenRules::layoutOf(services_.edition)) {
    case ClockTimeLayout::vantor:
      return Layout::Vantor;
    case ClockTimeLayout::empty:
      return Layout::Empty;
    case ClockTimeLayout::main:
      return Layout::Main;
  }
  // Reached only by a value outside the enum; the cases above cover the named layouts, so a new
  // one should get its own case.
  return Layout::Main;
}

QString ClockTimeScreenController::employeeName() const {
  const std::optional<SEmployee> employee = ClockTimeScreenRules::shownEmployee(services_.bloc->state());
  return employee ? employee->fio : QString();
}

QString ClockTimeScreenController::roleName() const {
  // An employee without a role gets a text saying so, not an empty line.
  return ClockTimeScreenRules::roleNameOf(services_.bloc->state())
      .value_or(clockScreenText(u"clockTimeContentNoPositionName"));
}

QString ClockTimeScreenController::avatarUrl() const {
  const std::optional<SEmployee> employee = ClockTimeScreenRules::shownEmployee(services_.bloc->state());
  return employee ? employee->avatar_image_url.value_or(QString()) : QString();
}

QString ClockTimeScreenController::totalHours() const {
  return ClockTimeScreenRules::totalHours(services_.bloc->state());
}

ClockTimeScreenController::Standing ClockTimeScreenController::standing() const {
  switch (ClockTimeScreenRules::standingOf(services_.bloc->state())) {
    case ClockTimeStanding::working:
      return Standing::Working;
    case ClockTimeStanding::onBreak:
      return Standing::OnBreak;
    case ClockTimeStanding::clockedOut:
      return Standing::ClockedOut;
  }
  return Standing::ClockedOut;
}

// Only the time is formatted here, without a date, unlike upcoming(). The language is read at each
// call, so the text follows a change of language when it is next read.
QString ClockTimeScreenController::pending() const {
  const QString language = AppLocalizations::instance().language();
  return ClockTimeScreenRules::pendingText(services_.bloc->state(), [&language](const QDateTime& time) {
    return IcuDateFormat(QStringLiteral("hh:mm a"), language).format(time);
  });
}

QString ClockTimeScreenController::upcoming() const {
  const QString language = AppLocalizations::instance().language();
  const QDate today = Clock::instance().now().date();
  // An event of another day names its date as well.
  return ClockTimeScreenRules::upcomingText(services_.bloc->state(), [&](const QDateTime& time) {
    // An event at nine this morning reads "09:00 AM"; the same hour tomorrow has month, day and
    // year in front. Today comes from the application's clock, not straight from the system.
    const QString pattern = time.date() == today ? QStringLiteral("hh:mm a") : QStringLiteral("MM/dd/yyyy hh:mm a");
    return IcuDateFormat(pattern, language).format(time);
  });
}

// Rebuilds the whole list in the order of the bloc's intervals. showReport() relies on that order,
// as it uses the page's row number as an index into the bloc's list; sorting or filtering here
// would open the wrong report.
void ClockTimeScreenController::refresh() {
  std::vector<ClockTimeIntervalRow> rows;
  for (const ClockTimeModel& interval : services_.bloc->state().clockTimeData) {
    rows.push_back({interval.date, interval.hours, interval.roleName, interval.timeRange,
                    ClockTimeScreenRules::inOf(interval.timeRange), ClockTimeScreenRules::outOf(interval.timeRange)});
  }
  rows_.setRecords(std::move(rows));
}

void ClockTimeScreenController::load() { services_.bloc->add(ClockTimeLoadTransactions{}); }

void ClockTimeScreenController::clockIn() {
  // Every action other than a break start clears the mark, so its answer is not taken for that of
  // an earlier break.
  breakStartSent_ = false;
  services_.bloc->add(ClockTimeClockIn{});
}

void ClockTimeScreenController::clockOut() {
  breakStartSent_ = false;
  services_.bloc->add(ClockTimeClockOut{});
}

void ClockTimeScreenController::breakIn() {
  // Set before the event is sent, so that the mark is in place however soon the answer comes.
  breakStartSent_ = true;
  services_.bloc->add(ClockTimeBreakIn{});
}

void ClockTimeScreenController::breakOut() {
  breakStartSent_ = false;
  services_.bloc->add(ClockTimeBreakOut{});
}

void ClockTimeScreenController::exit() {
  if (services_.exitToPin) services_.exitToPin();
}

void ClockTimeScreenController::openTimeCards() {
  Navigator* navigator = services_.navigator;
  std::shared_ptr<ClockTimeBloc> bloc = services_.bloc;
  spawnGuarded(
      [navigator, bloc]() -> QCoro::Task<> {
        // If the page did not open there is nothing to wait for, and the intervals are not loaded
        // again.
        if (!co_await navigator->open(routeTo(TimeCardsPage{}))) co_return;
        // Waits until the time cards are closed, then loads anew, so the list is up to date on
        // return. The bloc is held by a shared pointer for as long as this takes.
        co_await navigator->closed(QString::fromLatin1(TimeCardsPage::kRoute));
        bloc->add(ClockTimeLoadTransactions{});
      },
      lcDisplayClockTime(), QStringLiteral("ClockTimeScreenController"), QStringLiteral("openTimeCards"));
}

void ClockTimeScreenController::openMenu() {
  // Tovel leads to its employee menu; the other editions slide in the drawer.
  if (services_.edition.menu == EditionMenu::vantorMenu) {
    // An edition with this menu never falls back to the drawer, even if no way to open the menu
    // was given.
    if (services_.openVantorMenu) services_.openVantorMenu();
    return;
  }
  if (services_.drawer) services_.drawer->open();
}

void ClockTimeScreenController::showReport(int row) {
  const ClockTimeState& state = services_.bloc->state();
  // The row comes from the page or is the fixed 0 of react(), so it may lie outside the list; with
  // no intervals, row 0 is refused here too.
  if (row < 0 || row >= static_cast<int>(state.clockTimeData.size())) return;
  if (!services_.waiterReport) return;
  const std::optional<SEmployee> employee = ClockTimeScreenRules::shownEmployee(state);
  if (!employee) return;
  const ClockTimeModel& interval = state.clockTimeData[static_cast<std::size_t>(row)];
  // The report gets the interval's own start and end times, not the formatted texts of the row.
  services_.waiterReport->showEmployeeReport(*employee, interval.startTime, interval.endTime);
}

void ClockTimeScreenController::react(const ClockTimeState& state) {
  // Worked out before the mark is cleared below, because the rules need to know whether this state
  // answers a break start.
  const ClockTimeReaction reaction = ClockTimeScreenRules::reactionOf(state, breakStartSent_);
  // Either state settles the action, so the mark counts for one answer only and does not colour a
  // later clock-out.
  if (state.status == ClockTimeBlocStatus::clockedOut || state.status == ClockTimeBlocStatus::clockedIn) {
    breakStartSent_ = false;
  }
  const QString error = state.error.value_or(QString());
  switch (reaction) {
    case ClockTimeReaction::refusedForOrders:
      askOpenOrders(state);
      return;
    case ClockTimeReaction::refused:
      notify(clockScreenText(u"tableServiceQuendaClockOut"), error, clockScreenText(u"kitDialogsOk"));
      return;
    case ClockTimeReaction::failed:
      notify(clockScreenText(u"statusError"), error, clockScreenText(u"dialogButtonAccept"));
      return;
    case ClockTimeReaction::openMenu:
      // A clock-in from the PIN leads on as the menu button does, so Tovel
      // reaches its employee menu rather than the drawer it does not use.
      openMenu();
      return;
    case ClockTimeReaction::showReport:
      // The newest interval comes first, so row 0 is the one just ended. The list is read from the
      // bloc, so it does not matter whether refresh() has already run for this state.
      showReport(0);
      return;
    case ClockTimeReaction::none:
      return;
  }
}

void ClockTimeScreenController::notify(const QString& title, const QString& message, const QString& action) {
  // The host is looked up each time, as the window may change; with none, the message is dropped.
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (host) host->raise(std::make_shared<KitAlertDialog>(title, message, action, true));
}

void ClockTimeScreenController::askOpenOrders(const ClockTimeState& state) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  auto dialog = std::make_shared<KitConfirmDialog>(
      clockScreenText(u"tableServiceQuendaClockOut"), state.error.value_or(QString()),
      clockScreenText(u"clockTimeContentOpenedOrders"), clockScreenText(u"buttonCancel"));
  // Fixed while the refusal is at hand: the bloc may have moved on to another state by the time
  // the question is answered.
  const PageRouteInfo route = clockScreenOpenOrdersRoute(state, services_.edition);
  Navigator* navigator = services_.navigator;
  // The handler below is stored with the dialog itself, so a shared pointer in it would keep the
  // dialog alive for good.
  std::weak_ptr<KitConfirmDialog> asked = dialog;
  connect(dialog.get(), &KitOverlayDialog::closed, dialog.get(), [asked, route, navigator] {
    const std::shared_ptr<KitConfirmDialog> held = asked.lock();
    // Cancelling, or closing the dialog in some other way, leaves the employee on this screen.
    if (!held || !held->confirmed()) return;
    spawnGuarded([navigator, route]() -> QCoro::Task<> { co_await navigator->replace(route); },
                 lcDisplayClockTime(), QStringLiteral("ClockTimeScreenController"), QStringLiteral("openOrders"));
  });
  // Raised last, once the handler is connected, so that no closing can be missed.
  host->raise(std::move(dialog));
}
