/*
 * Drives the home launcher: the tile grid, the clock button, the sales figures and the lock.
 * States of the button bloc and the list of installed apps both end in `rebuildTiles`, and the row
 * numbers that `activate` and `drop` receive refer to the list built there. The constructor
 * subscribes to the blocs and asks for the buttons and the shift status; `loadApps` and
 * `loadFigures` have to be called separately. Navigation can destroy the controller while a task
 * waits, so the tasks copy what they need and check a shared flag before touching members again.
 */
#include "display/drawer/dravon_home/dravon_home_controller.h"

#include <QSizeF>

#include "core/async/guarded.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "display/drawer/dravon_home/dravon_button_bloc.h"
#include "display/drawer/dravon_home/dravon_home_column.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "display/drawer/dravon_home/dravon_welcome_dialog.h"
#include "display/drawer/drawer_logging.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/reports/close_batch_rule.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/theme/role_palette.h"

namespace {

QString dravonHomeText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// Rethrows the stored exception to sort it by type. The pointer must not be null, as rethrowing a
// null one is undefined. An exception outside both known types gets a general text.
QString dravonFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AppException& e) {
    // The peer's or the error's own words, without the request path.
    return e.operatorText();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return dravonHomeText(u"orderFunctionsError");
  }
}

}  // namespace

DravonHomeController::DravonHomeController(Facts facts, Services services, QObject* parent)
    : QObject(parent), facts_(std::move(facts)), services_(std::move(services)) {
  if (services_.buttons) {
    buttonsSub_ = services_.buttons->onState([this](const DravonButtonState& state) { showButtons(state); });
    // The bloc can outlive a visit to the home, so its present state is shown at once and the load
    // added afterwards refreshes it.
    showButtons(services_.buttons->state());
    services_.buttons->add(LoadDravonButtons{});
  }
  if (services_.clockTime) {
    clockSub_ = services_.clockTime->onState([this](const ClockTimeState& state) { showClock(state); });
    showClock(services_.clockTime->state());
  }
  // The shift status is asked once, as the column opens: a build of the
  // clock button is no reason to load it again.
  if (services_.figures) services_.figures->loadCurrentStatus();
}

DravonHomeController::~DravonHomeController() {
  *alive_ = false;
}

QString DravonHomeController::accountInfo() const {
  // Without account info there is no line at all, not a label with nothing behind it.
  if (facts_.accountInfo.isEmpty()) return {};
  return dravonHomeText(u"masterWizardCreateBusinessAccountInfo") + QStringLiteral(": ") + facts_.accountInfo;
}

QString DravonHomeController::addressLine1() const {
  return DravonHomeColumn::addressLine1(facts_.address);
}
QString DravonHomeController::addressLine2() const {
  return DravonHomeColumn::addressLine2(facts_.address);
}

QString DravonHomeController::workplaceTitle() const {
  const QString name =
      facts_.workplaceName.isEmpty() ? dravonHomeText(u"drawerHeaderWorkplace") : facts_.workplaceName;
  // The upper case is applied after formatting, so it covers the label as well as the name.
  return AppLocalizations::instance().format(u"workplaceLabel", {{QStringLiteral("name"), name}}).toUpper();
}

QString DravonHomeController::accountLine() const {
  const QString login = facts_.login.isEmpty() ? dravonHomeText(u"drawerAccount") : facts_.login;
  return AppLocalizations::instance().format(u"dravonHomeAccountLine", {{QStringLiteral("login"), login}});
}

QString DravonHomeController::versionText() const {
  return DravonHomeColumn::versionText(facts_.buildVersion, facts_.buildDate);
}

QString DravonHomeController::figureText(double value) const {
  // Empty while the figures are loading and also after a failed load, so a default 0 is never
  // shown as a real amount. Without a formatter 12.5 becomes "12.50".
  if (figures_ != Figures::Loaded) return {};
  return services_.formatPrice ? services_.formatPrice(value) : QString::number(value, 'f', 2);
}

void DravonHomeController::setWindow(double width, double height) {
  // A square window counts as landscape. The signal goes out only when the orientation flips, not
  // on every resize.
  const bool portrait = height > width;
  if (portrait == portrait_) return;
  portrait_ = portrait;
  emit layoutChanged();
}

void DravonHomeController::showButtons(const DravonButtonState& state) {
  const bool loaded = state.status == DravonButtonState::Status::loaded;
  // No value means not loaded, which clears the grid including the apps. A loaded but empty list
  // still shows the apps.
  keys_ = loaded ? std::optional(state.keys) : std::nullopt;
  dragEnabled_ = state.dragEnabled;
  rebuildTiles();
}

// Builds the whole list anew. Rows can differ from positions in `keys_`: if the second of three
// keys has no screen yet, row 1 is the third key. Code that gets a row must therefore look it up
// in `tileList_`.
void DravonHomeController::rebuildTiles() {
  tileList_.clear();
  if (keys_) {
    for (const QString& key : *keys_) {
      DravonHomeTileRow row;
      row.key = key;
      const DravonMainButtonData* d = DravonHomeTiles::find(key);
      // Until its screen is built a tile is left out, as the drawer leaves
      // out its entries: it would only log that nothing opened.
      if (d && services_.navigator && !services_.navigator->opensScreen(d->route().name)) continue;
      if (d) {
        row.label = AppLocalizations::instance().text(d->labelKey);
        row.icon = d->icon;
        row.iconColour =
            RolePalette::steady(d->iconColour.value_or(ColorRole::onDarkGround), ThemeFamily::yorv);
        row.draggable = dragEnabled_;
      } else {
        // A key without tile data keeps its place as an empty cell, unlike a known tile without a
        // screen, which is left out.
        row.empty = true;
      }
      tileList_.push_back(std::move(row));
    }
    // Apps follow the main tiles and are keyed by name. They are marked draggable whatever the
    // drag setting says.
    for (const LocalInstalledApp& app : apps_) {
      DravonHomeTileRow row;
      row.key = app.name;
      row.label = app.name;
      row.icon = QStringLiteral("dashboard");
      row.iconColour = RolePalette::steady(ColorRole::onDarkGround, ThemeFamily::yorv);
      row.miniApp = true;
      row.draggable = true;
      tileList_.push_back(std::move(row));
    }
  }
  // The rows are replaced before the signal, so a listener that reads them finds the new ones.
  tileRows_.setRecords(tileList_);
  const bool loaded = keys_.has_value();
  tilesLoaded_ = loaded;
  emit tilesChanged();
}

// Outside the completed status there is no button. Once completed, a last state of "1" gives the
// close-batch button at a workplace and nothing elsewhere; any other or absent last state gives
// the clock-in button.
DravonHomeController::ClockView DravonHomeController::clockViewOf(const ClockTimeState& state,
                                                                  bool atWorkplace) {
  if (state.status != ClockTimeBlocStatus::completed) return ClockView::Hidden;
  if (state.lastState.value_or(QString()) != QStringLiteral("1")) return ClockView::ClockIn;
  return atWorkplace ? ClockView::CloseBatch : ClockView::Hidden;
}

void DravonHomeController::showClock(const ClockTimeState& state) {
  const ClockView view = clockViewOf(state, facts_.atWorkplace);
  // The button signals only on a change, but the welcome below is judged on every state received.
  if (view != clockView_) {
    clockView_ = view;
    emit clockChanged();
  }
  if (!DravonHomeColumn::welcomeDue(state) || !services_.dialogHost) return;
  // The host is looked up at the moment of use and may be null, in which case the welcome is
  // dropped.
  if (KitDialogHost* host = services_.dialogHost()) {
    host->raise(std::make_shared<DravonWelcomeDialog>(
        DravonHomeColumn::clockedInName(state),
        DravonHomeColumn::welcomeTime(state.clockTimeData.front().timeRange)));
  }
}

void DravonHomeController::activate(int row) {
  if (row < 0 || row >= static_cast<int>(tileList_.size())) return;
  spawnGuarded([this, row] { return run(row); }, lcDisplayDrawer(), QStringLiteral("YorvMainMenuScreen"),
               QStringLiteral("activate"));
}

QCoro::Task<> DravonHomeController::run(int row) {
  if (row < 0 || row >= static_cast<int>(tileList_.size())) co_return;
  // A copy, because a bloc state or a finished app load can rebuild the list while this task
  // waits.
  const DravonHomeTileRow tile = tileList_[static_cast<size_t>(row)];
  // Copied: the home, and this controller, go once a tile replaces it.
  const Services s = services_;
  const std::shared_ptr<bool> alive = alive_;
  if (!s.navigator || tile.empty) co_return;
  // An app is found by its name and the first match is opened. The loop is left right after the
  // await, so a change of `apps_` in the meantime does no harm.
  if (tile.miniApp) {
    for (const LocalInstalledApp& app : apps_) {
      if (app.name != tile.key) continue;
      MiniAppRouteArgs args;
      args.title = app.name;
      args.applicationId = app.appId;
      co_await s.navigator->open(routeTo(args));
      co_return;
    }
    co_return;
  }
  const DravonMainButtonData* d = DravonHomeTiles::find(tile.key);
  if (!d) co_return;
  // A guarded tile needs a granted access request. If no access port is set it stays shut instead
  // of opening unchecked.
  if (d->guard && (!s.accessPin || !co_await s.accessPin->showAccessToFeatureDialog(RightRefs{d->guard})))
    co_return;
  // The home may have gone while the access dialog was open; nothing is opened then.
  if (!*alive) co_return;
  const PageRouteInfo route = d->route();
  if (!s.navigator->opensScreen(route.name)) {
    qCWarning(lcDisplayDrawer) << "YorvMainMenuScreen: no screen is built for" << route.name;
    co_return;
  }
  // From here on only local copies are used, since a replace can destroy this controller before
  // the await returns.
  const bool opened = d->go == DravonMainButtonData::Go::replace ? co_await s.navigator->replace(route)
                                                                 : co_await s.navigator->open(route);
  // The access reset and the remembered screen belong to a screen that really opened; a failed
  // navigation changes neither.
  if (!opened) co_return;
  if (d->pinReset && s.pinReset) s.pinReset();
  if (!d->lastScreen.isEmpty() && s.saveLastScreen) s.saveLastScreen(d->lastScreen);
}

void DravonHomeController::drop(int targetRow, const QString& droppedKey) {
  if (!services_.buttons || targetRow < 0 || targetRow >= static_cast<int>(tileList_.size())) return;
  // The bloc works with keys, so the target row is translated here, through the list as it is
  // shown now.
  services_.buttons->add(SwapButtonEvent{tileList_[static_cast<size_t>(targetRow)].key, droppedKey});
}

void DravonHomeController::clockIn() {
  // The outcome comes back as a clock-time state through `showClock`.
  if (services_.clockTime) services_.clockTime->add(ClockTimeClockIn{});
}

void DravonHomeController::closeBatch() {
  spawnGuarded([this] { return closeBatchFlow(); }, lcDisplayDrawer(), QStringLiteral("DravonClockOutButton"),
               QStringLiteral("closeBatch"));
}

// Counts the pending tip checks, then leaves the decision to `closeBatchByRule`. It does nothing
// away from a workplace or without a way to ask the operator.
QCoro::Task<> DravonHomeController::closeBatchFlow() {
  const Services s = services_;
  const std::shared_ptr<bool> alive = alive_;
  if (!facts_.atWorkplace || !s.ask) co_return;
  // Stays 0 when no counting hook is set.
  int pending = 0;
  if (s.pendingTipChecks) {
    std::exception_ptr error;
    try {
      pending = co_await s.pendingTipChecks();
    } catch (...) {
      error = std::current_exception();
    }
    // A failed count is not taken as 0: the operator is told and the batch stays open.
    if (error) {
      if (s.alert) s.alert(dravonHomeText(u"orderFunctionsError"), dravonFailureText(error));
      co_return;
    }
    if (!*alive) co_return;
  }
  CloseBatchSteps steps;
  steps.accessPin = s.accessPin;
  steps.ask = s.ask;
  // The rule may call these steps after further waiting, so each checks the flag when it is
  // called, not when it is built.
  steps.openOrders = [alive, open = s.openOrders] {
    if (*alive && open) open();
  };
  steps.start = [alive, start = s.startCloseBatch] {
    if (*alive && start) start();
  };
  co_await closeBatchByRule(pending, std::move(steps));
}

void DravonHomeController::lock() {
  spawnGuarded([this] { return lockFlow(); }, lcDisplayDrawer(), QStringLiteral("LandscapeRightColumnWidget"),
               QStringLiteral("lock"));
}

QCoro::Task<> DravonHomeController::lockFlow() {
  // Both copies are taken before the first await. Everything after it uses only them, which is why
  // this flow needs no alive flag.
  const Lock l = services_.lock;
  const Services s = services_;
  // With no partner signed in, or no hook to tell, locking only returns to the PIN screen. The
  // rest of the flow is the full sign-out.
  if (!l.partnerSigned || !l.partnerSigned()) {
    if (l.popToAuthPin) co_await l.popToAuthPin();
    co_return;
  }
  // The sign-out deletes the local database: whatever was not sent yet goes
  // up first, and a failed upload keeps the device signed in.
  if (!s.ask ||
      !co_await s.ask(dravonHomeText(u"dravonHomeSignOutTitle"), dravonHomeText(u"dravonHomeSignOutAsk"),
                      dravonHomeText(u"dialogButtonDeny"), dravonHomeText(u"dialogButtonAccept")))
    co_return;
  std::exception_ptr error;
  try {
    if (l.upload) co_await l.upload();
  } catch (...) {
    error = std::current_exception();
  }
  // Returning here keeps the sign-out below out of reach after a failed upload.
  if (error) {
    const QString text = dravonFailureText(error);
    qCWarning(lcDisplayDrawer) << "LandscapeRightColumnWidget: the upload before the sign-out failed:"
                               << text;
    if (s.alert) s.alert(dravonHomeText(u"dravonHomeSignOutFailed"), text);
    co_return;
  }
  if (l.signOut) co_await l.signOut();
}

void DravonHomeController::help() {
  if (services_.navigator) services_.navigator->push(YorvHelpPage{});
}

// Apps and buttons may arrive in either order. If the apps come first they wait in `apps_` until
// the keys are loaded, and `showButtons` then rebuilds with both. A failed read leaves the former
// apps in place.
QCoro::Task<> DravonHomeController::loadApps() {
  if (!services_.installedApps) co_return;
  const std::shared_ptr<bool> alive = alive_;
  std::vector<LocalInstalledApp> apps;
  try {
    apps = co_await services_.installedApps();
  } catch (const std::exception& e) {
    qCWarning(lcDisplayDrawer) << "YorvMainMenuScreen: the installed apps could not be read:" << e.what();
    co_return;
  }
  if (!*alive) co_return;
  apps_ = std::move(apps);
  rebuildTiles();
}

// Works in three stages: the sales overview, the discount percents, then the dual-price fee. Each
// shows its result before the next starts, so a slow or failed later report does not hold back the
// earlier figures.
QCoro::Task<> DravonHomeController::loadFigures() {
  // The local pointer keeps the figures source alive through the awaits, even if the controller
  // goes.
  const std::shared_ptr<DravonHomeFigures> figures = services_.figures;
  const std::shared_ptr<bool> alive = alive_;
  if (!figures) {
    figures_ = Figures::Failed;
    emit figuresChanged();
    co_return;
  }
  std::exception_ptr error;
  DravonSalesFigures sales;
  try {
    sales = co_await figures->salesOverview();
  } catch (...) {
    error = std::current_exception();
  }
  if (!*alive) co_return;
  if (error)
    qCWarning(lcDisplayDrawer) << "LandscapeRightColumnWidget: sales overview:" << dravonFailureText(error);
  // The values and the status are both set before the signal, as `figureText` depends on the
  // status.
  sales_ = sales;
  figures_ = error ? Figures::Failed : Figures::Loaded;
  emit figuresChanged();

  DravonDiscountPercents percents;
  try {
    // A failure here does not end the flow: it goes on with the percents as constructed, and
    // `cashDiscountShown` decides from them.
    percents = co_await figures->discountPercents();
  } catch (...) {
    error = std::current_exception();
  }
  if (!*alive) co_return;
  const bool shown =
      DravonHomeColumn::cashDiscountShown(percents.cashDiscountPercent, percents.increasePricePercent);
  if (!shown) co_return;
  // The row is announced before its amount is known, so it can appear while the fee is still
  // loading. The second signal brings the amount.
  cashDiscountShown_ = true;
  emit cashDiscountChanged();
  double fee = 0;
  try {
    fee = co_await figures->dualPriceFee();
  } catch (...) {
    // A failed report leaves the spinner, as nothing better is known.
    qCWarning(lcDisplayDrawer) << "CashDiscountSavingWidget:" << dravonFailureText(std::current_exception());
    co_return;
  }
  if (!*alive) co_return;
  cashDiscountSaving_ = services_.formatPrice ? services_.formatPrice(fee) : QString::number(fee, 'f', 2);
  emit cashDiscountChanged();
}
