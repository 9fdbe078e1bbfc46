#include "display/drawer/vantor_menu_screen/vantor_menu_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/layout/velmar_ui_constants.h"
#include "display/drawer/drawer_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"

namespace {

std::vector<DrawerEntryRow> vantorMenuRowsOf(const std::vector<VantorMenuTile>& tiles) {
  std::vector<DrawerEntryRow> rows;
  rows.reserve(tiles.size());
  for (const VantorMenuTile& tile : tiles) {
    rows.push_back({QString(), VantorMenuRules::titleOf(tile), tile.icon, 0, QString()});
  }
  return rows;
}

}  // namespace

VantorMenuController::VantorMenuController(Facts facts, Services services, bool fromLogin, QObject* parent)
    : QObject(parent), facts_(std::move(facts)), services_(std::move(services)), fromLogin_(fromLogin) {
  // The position stays "Position" until its name is read: its id means
  // nothing to the employee.
  header_ = VantorMenuRules::headerTexts(facts_.headerFlag, facts_.fullName, std::nullopt, facts_.workplace);
  rebuild();
}

QCoro::Task<> VantorMenuController::loadPosition() {
  if (!facts_.headerFlag || !facts_.positionId || facts_.positionId->isEmpty() || !services_.positionName) co_return;
  QPointer<VantorMenuController> self(this);
  const auto positionName = services_.positionName;
  const std::optional<QString> name = co_await positionName(*facts_.positionId);
  if (!self || !name) co_return;
  header_ = VantorMenuRules::headerTexts(facts_.headerFlag, facts_.fullName, name, facts_.workplace);
  emit headerChanged();
}

QString VantorMenuController::accountText() const {
  return facts_.login.isEmpty() ? AppLocalizations::instance().text(u"drawerAccount") : facts_.login;
}

QString VantorMenuController::workplaceText() const {
  return facts_.workplace && !facts_.workplace->isEmpty() ? *facts_.workplace
                                                          : AppLocalizations::instance().text(u"drawerHeaderWorkplace");
}

void VantorMenuController::rebuild() {
  const VantorMenuConditions conditions = facts_.conditions ? facts_.conditions() : VantorMenuConditions{};
  mode_ = VantorMenuRules::modeTiles(conditions);
  setup_ = VantorMenuRules::setupTiles(conditions);
  if (kioskMayStart_ != VantorMenuRules::kioskMayStart(conditions)) {
    kioskMayStart_ = !kioskMayStart_;
    emit kioskChanged();
  }
  modeRows_.setRecords(vantorMenuRowsOf(mode_));
  setupRows_.setRecords(vantorMenuRowsOf(setup_));
}

void VantorMenuController::setWindow(double width, double height) {
  const QSizeF window(width, height);
  const bool vantor = VantorUiConstants::useMobileLayout(window);
  const bool velmar = VelmarUIConstants::useMobileLayout(window);
  if (vantor == vantorMobile_ && velmar == velmarMobile_) return;
  vantorMobile_ = vantor;
  velmarMobile_ = velmar;
  rebuild();
  emit layoutChanged();
}

void VantorMenuController::activate(int row) {
  if (row < 0 || row >= static_cast<int>(mode_.size())) return;
  spawnGuarded([this, tile = mode_[static_cast<size_t>(row)]] { return run(tile); }, lcDisplayDrawer(),
               QStringLiteral("VantorMenuEmployeeScreen"), QStringLiteral("activate"));
}

void VantorMenuController::openSetup(int row) {
  if (row < 0 || row >= static_cast<int>(setup_.size())) return;
  // The display options go over the menu, which shows again after them.
  if (services_.drawer.navigator && setup_[static_cast<size_t>(row)].route) {
    services_.drawer.navigator->push(*setup_[static_cast<size_t>(row)].route);
  }
}

void VantorMenuController::switchUser() {
  if (services_.switchUser) services_.switchUser();
}

void VantorMenuController::startKiosk() {
  if (!showKiosk()) return;
  spawnGuarded([this] { return kiosk(); }, lcDisplayDrawer(), QStringLiteral("CustomMenuServer"),
               QStringLiteral("startKiosk"));
}

QCoro::Task<> VantorMenuController::kiosk() {
  if (!kioskMayStart_) co_return;
  // Copied: the menu, and this controller, go once the kiosk replaces it.
  const Services services = services_;
  Navigator* navigator = services.drawer.navigator;
  if (!navigator) co_return;
  if (services.drawer.disableUpdateLink) services.drawer.disableUpdateLink();
  if (services.drawer.switchMode) services.drawer.switchMode(QStringLiteral("KIOSK"));
  co_await navigator->replace(routeTo(KioskNewStartRouteArgs{}));
}

QCoro::Task<> VantorMenuController::run(VantorMenuTile tile) {
  // Copied: the controller may go while the target opens.
  const Services services = services_;
  const bool fromLogin = fromLogin_;
  Navigator* navigator = services.drawer.navigator;
  if (!navigator) co_return;
  if (tile.kiosk) {
    co_await kiosk();
    co_return;
  }
  if (tile.guard && (!services.drawer.accessPin ||
                     !co_await services.drawer.accessPin->showAccessToFeatureDialog(RightRefs{tile.guard}))) {
    co_return;
  }
  if (tile.customerScreen) {
    // The display takes the device over: it replaces the menu, and the next
    // start reopens it.
    if (services.drawer.switchMode) services.drawer.switchMode(QStringLiteral("CUSOTOMER_SCREEN"));
    co_await navigator->replace(*tile.route);
    co_return;
  }
  // The work screen opens over the menu, so that its back arrow returns here.
  if (!co_await navigator->open(*tile.route)) co_return;
  if (!tile.lastScreen.isEmpty() && services.drawer.saveLastScreen) services.drawer.saveLastScreen(tile.lastScreen);
  if (fromLogin && services.pinReset) services.pinReset();
}
