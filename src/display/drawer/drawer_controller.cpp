/*
 * Builds the rows of the side drawer from facts read when it opened and carries out what a tap
 * starts. The entries come from the drawer's entry rules at construction and again when installed
 * applications arrive; an entry and its row share one index, which a tap relies on. A tapped entry
 * may first ask the access PIN and then closes the drawer and navigates. The longer actions work
 * on their own copy of the services, and the two loaders check that the controller still exists
 * before they touch its members again.
 */
#include "display/drawer/drawer_controller.h"

#include <QPointer>

#include <utility>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/drawer/drawer_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/usecases/app_store/get_local_installed_apps.h"

namespace {

QString drawerText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// An entry's navigation, which needs nothing of the drawer but its ports.
QCoro::Task<> drawerNavigate(DrawerController::Services services, DrawerEntry entry) {
  Navigator& navigator = *services.navigator;
  // Read before the kind is looked at, so an entry must carry a route to get here. The PIN change
  // and the exit have none and are answered in run beforehand.
  const PageRouteInfo route = *entry.route;
  switch (entry.go) {
    case DrawerGo::navigateOrClose:
      // When the page is already active, only the drawer closes: the stack is not rebuilt and no
      // last screen is recorded.
      if (navigator.isActive(route.name)) {
        services.drawer->close();
        co_return;
      }
      [[fallthrough]];
    case DrawerGo::replaceAll:
      // An entry with an empty lastScreen, such as the employees entry, opens its page but leaves
      // the earlier record as it was.
      if (!entry.lastScreen.isEmpty() && services.saveLastScreen) services.saveLastScreen(entry.lastScreen);
      // Closed before the await, so the drawer does not wait for the navigation to complete.
      services.drawer->close();
      co_await navigator.openStack({route});
      co_return;
    // Opens the page without replacing the stack and records no last screen, so the employee's
    // main screen stays the one saved before.
    case DrawerGo::push:
      services.drawer->close();
      co_await navigator.open(route);
      co_return;
    case DrawerGo::changePin:
    case DrawerGo::exit:
      co_return;
  }
}

}  // namespace

DrawerController::DrawerController(Facts facts, Services services, QObject* parent)
    : QObject(parent), facts_(std::move(facts)), services_(std::move(services)) {
  // The rules read facts_, which the initialiser list has already filled, so the rows exist as
  // soon as the controller does.
  rebuild();
}

DrawerController::~DrawerController() = default;

// An empty full name counts as a missing one. With the word "Employee", an empty name gives
// "Employee" in employee mode and a blank before a sign-in.
QString DrawerController::employeeNameOf(bool employeeMode, const std::optional<QString>& fullName,
                                         const QString& employeeWord) {
  if (fullName && !fullName->isEmpty()) return *fullName;
  return employeeMode ? employeeWord : QString();
}

QString DrawerController::workplaceNameOf(const std::optional<QString>& name, const QString& workplaceWord) {
  return name && !name->isEmpty() ? *name : workplaceWord;
}

QString DrawerController::employeeName() const {
  return employeeNameOf(facts_.employeeMode, facts_.employeeName, drawerText(u"drawerEmployee"));
}

QString DrawerController::workplaceName() const {
  return workplaceNameOf(facts_.workplaceName, drawerText(u"drawerHeaderWorkplace"));
}

QString DrawerController::accountLogin() const {
  return facts_.login.isEmpty() ? drawerText(u"drawerAccount") : facts_.login;
}

// The kiosk is offered only before a sign-in, unlike the other two switches, and the option alone
// is not enough without a sales point.
bool DrawerController::showKiosk() const {
  return facts_.hasSalesPoint && !facts_.employeeMode && facts_.kioskInDrawer;
}

// This option keeps the value the drawer opened with; loadServerOptions refreshes only the other
// two.
bool DrawerController::showCustomerScreen() const {
  return facts_.hasSalesPoint && facts_.customerScreenInDrawer;
}

bool DrawerController::showOrderReady() const { return facts_.hasSalesPoint && facts_.orderReadyInDrawer; }

// Before a sign-in the stored partner token decides. In employee mode the condition is read
// directly, because rebuild keeps only the entries of the layout and drops its own sign-out flag.
bool DrawerController::showLogOut() const {
  if (!facts_.employeeMode) return facts_.partnerSignedIn;
  return facts_.conditions.accountOnly;
}

QString DrawerController::versionLine() const {
  return QStringLiteral("Velmar365") + QStringLiteral(" v") + facts_.buildVersion;
}

// Fills entries_ and the rows together, in the same order, so that a row number from the view
// finds its entry in activate. Before a sign-in both are empty.
void DrawerController::rebuild() {
  entries_ = facts_.employeeMode ? DrawerEntryRules::employeeLayout(facts_.conditions).entries
                                 : std::vector<DrawerEntry>{};
  std::vector<DrawerEntryRow> rows;
  rows.reserve(entries_.size());
  for (const DrawerEntry& entry : entries_) {
    rows.push_back(
        {entry.titleKey, entry.title, entry.icon, entry.glyph, entry.automationKey, entry.iconName});
  }
  rows_.setRecords(std::move(rows));
}

QCoro::Task<> DrawerController::loadInstalledApps() {
  if (!facts_.employeeMode || !services_.installedApps) co_return;
  QPointer<DrawerController> self(this);
  // Held by a local pointer, so the use case lives through the await even if the controller goes.
  std::shared_ptr<GetLocalInstalledApps> apps = services_.installedApps;
  std::vector<LocalInstalledApp> found = co_await apps->handle();
  // An empty result keeps the rows as they are and spares the view a reset.
  if (!self || found.empty()) co_return;
  facts_.conditions.apps = std::move(found);
  rebuild();
}

QCoro::Task<> DrawerController::loadServerOptions() {
  if (!services_.offeredInDrawer) co_return;
  QPointer<DrawerController> self(this);
  // Copied, because services_ goes with the controller and two awaits follow.
  const auto offered = services_.offeredInDrawer;
  const bool kiosk = co_await offered(QStringLiteral("interface.kiosk"));
  const bool orderReady = co_await offered(QStringLiteral("interface.orderready"));
  // The facts change only after both answers are in, so the switches update together with a single
  // signal.
  if (!self) co_return;
  facts_.kioskInDrawer = kiosk;
  facts_.orderReadyInDrawer = orderReady;
  emit serverPartChanged();
}

void DrawerController::activate(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  // The entry is captured by value: loadInstalledApps may replace entries_ while the PIN is being
  // asked.
  spawnGuarded([this, entry = entries_[static_cast<std::size_t>(row)]] { return run(entry); }, lcDisplayDrawer(),
               QStringLiteral("DrawerController"), QStringLiteral("activate"));
}

QCoro::Task<> DrawerController::run(DrawerEntry entry) {
  // Copied: the drawer may close, and this controller go, while the access
  // PIN is asked.
  const Services services = services_;
  // The PIN change asks no access right here and leaves the drawer open.
  if (entry.go == DrawerGo::changePin) {
    if (services.changePin) services.changePin();
    co_return;
  }
  if (entry.go == DrawerGo::exit) {
    services.drawer->close();
    if (services.exitToPin) services.exitToPin();
    co_return;
  }
  // An entry without a guard goes straight on. A refusal ends the run with the drawer still open,
  // as only drawerNavigate closes it.
  if (entry.guard && !co_await services.accessPin->showAccessToFeatureDialog(RightRefs{entry.guard})) co_return;
  // The clock-time screen opens only from a drawer still on screen.
  if (entry.id == DrawerEntryId::clockTime && !services.drawer->isOpen()) co_return;
  co_await drawerNavigate(services, std::move(entry));
}

void DrawerController::sync() {
  if (services_.sync) services_.sync(false);
  services_.drawer->close();
}

// In employee mode nothing happens at all; the drawer does not even close.
void DrawerController::fullSync() {
  if (facts_.employeeMode) return;
  if (services_.sync) services_.sync(true);
  services_.drawer->close();
}

// The header's back arrow: the operator closes it, as with a tap beside it.
void DrawerController::close() { services_.drawer->dismiss(); }

void DrawerController::startKiosk() {
  if (services_.disableUpdateLink) services_.disableUpdateLink();
  if (services_.switchMode) services_.switchMode(QStringLiteral("KIOSK"));
  services_.drawer->close();
  // Takes only the navigator and not the controller, which the shell may drop once the drawer
  // closes.
  spawnGuarded(
      [navigator = services_.navigator]() -> QCoro::Task<> {
        co_await navigator->replace(routeTo(KioskNewStartRouteArgs{}));
      },
      lcDisplayDrawer(), QStringLiteral("DrawerController"), QStringLiteral("startKiosk"));
}

void DrawerController::openCustomerScreen() {
  spawnGuarded([this] { return runCustomerScreen(); }, lcDisplayDrawer(), QStringLiteral("DrawerController"),
               QStringLiteral("openCustomerScreen"));
}

QCoro::Task<> DrawerController::runCustomerScreen() {
  // Copied: the drawer may close, and this controller go, while the access
  // PIN is asked.
  const Services services = services_;
  // A signed-in till that turns into the guests' display leaves staff work
  // at this device, as the display's own settings key does: the settings
  // right decides. Before a sign-in the device is set up, not staffed.
  if (facts_.employeeMode && (!services.accessPin || !co_await services.accessPin->showAccessToFeatureDialog(
                                                         RightRefs{&ApplicationRights::posInterfaceSettings}))) {
    // A refusal, or employee mode with no access port to ask, leaves the work mode, the page and
    // the drawer unchanged.
    co_return;
  }
  if (services.switchMode) services.switchMode(QStringLiteral("CUSOTOMER_SCREEN"));
  services.drawer->close();
  co_await services.navigator->replace(routeTo(CustomerScreenPage{}));
}

void DrawerController::openOrderReady() {
  spawnGuarded([this] { return runOrderReady(); }, lcDisplayDrawer(), QStringLiteral("DrawerController"),
               QStringLiteral("openOrderReady"));
}

QCoro::Task<> DrawerController::runOrderReady() {
  const Services services = services_;
  // This right is asked before a sign-in too, unlike the one for the customer display.
  if (!co_await services.accessPin->showAccessToFeatureDialog(
          RightRefs{&ApplicationRights::posInterfaceOrderReadyScreen})) {
    co_return;
  }
  if (services.switchMode) services.switchMode(QStringLiteral("READY_SCREEN"));
  services.drawer->close();
  // With the board already in front, the mode is still switched and the drawer closed, but no
  // second board is opened.
  if (services.navigator->currentName() == QLatin1String(OrderReadyPage::kRoute)) co_return;
  co_await services.navigator->open(routeTo(OrderReadyPage{}));
}

void DrawerController::openSettings() {
  const Services services = services_;
  services.drawer->close();
  spawnGuarded(
      [services]() -> QCoro::Task<> {
        SettingsRouteArgs args;
        // The settings entry of the employee's drawer passes false here.
        args.fromLogin = true;
        if (!co_await services.navigator->open(routeTo(std::move(args)))) co_return;
        // Asked only after the settings page has reported success, and the quiet synchronisation
        // runs only if the change was accepted.
        if (services.settingsAccepted && co_await services.settingsAccepted() && services.sync) {
          services.sync(false);
        }
      },
      lcDisplayDrawer(), QStringLiteral("DrawerController"), QStringLiteral("openSettings"));
}

void DrawerController::changeLanguage(const QString& code) {
  if (services_.changeLanguage) services_.changeLanguage(code);
}

void DrawerController::logOut() {
  services_.drawer->close();
  if (services_.logOut) services_.logOut();
}
