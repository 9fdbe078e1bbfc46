#include "display/delivery/clients/delivery_clients_screens.h"

#include "core/async/guarded.h"
#include "data/models/c_base_config.h"
#include "data/repositories/db_repository.h"
#include "display/delivery/clients/delivery_clients_sheet.h"
#include "display/delivery/delivery_board_controller.h"
#include "display/delivery/delivery_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_routes.h"
#include "domain/order/delivery_hand_over.h"
#include "domain/settings/delivery_interface_settings.h"
#include "domain/settings/setting_holders.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

DeliveryClientsBloc::Services deliveryClientsMachineServices(ScreenPorts& ports) {
  DeliveryClientsBloc::Services s;
  s.clients = ports.use<GetLocalClients>();
  s.addresses = ports.use<GetLocalAddresses>();
  s.rows = ports.use<DBRepository>();
  s.syncTable = ports.use<SyncTable>();
  s.clock = std::shared_ptr<Clock>(&ports.clock(), [](Clock*) {});
  return s;
}

DeliveryClientsViews deliveryClientsViews(ScreenPorts& ports) {
  DeliveryClientsViews v;
  v.clients = ports.keep<DeliveryClientsBloc>(ScreenPorts::Scope::employee)(
      [&ports] { return std::make_shared<DeliveryClientsBloc>(deliveryClientsMachineServices(ports)); });
  v.handOver = ports.use<DeliveryHandOver>();
  v.dialogHost = ports.dialogHostLookup();
  Navigator* navigator = &ports.navigator();
  v.openOrder = [navigator](DeliveryClientRules::OrderKind kind) {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::delivery;
    args.numberOfGuests = 1;
    args.dOrderType =
        kind == DeliveryClientRules::OrderKind::pickup ? DOrderType::pickUp : DOrderType::delivery;
    navigator->push(std::move(args));
  };
  v.editor = [&ports] { return ClientEditor::setupOf(ports); };
  v.dark = DeliveryBoardController::lookOf(ports.edition()).dark;
  std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
  v.requiredFields = [settings]() -> QCoro::Task<std::vector<int>> {
    const std::optional<CBaseConfig> row =
        co_await settings->getSettingByNameConfig(QStringLiteral("interface.delivery"));
    if (row) {
      const Json decoded = json::parseOrNull(row->keyValue);
      if (decoded.is_object()) {
        const QString refused = DeliveryInterfaceSettings::updateSettings(decoded);
        if (!refused.isEmpty()) qCWarning(lcDisplayDelivery) << "interface.delivery:" << refused;
      }
    }
    co_return DeliveryInterfaceSettings::requiredFields;
  };
  return v;
}

}  // namespace

void openDeliveryClients(ScreenPorts& ports) {
  spawnGuarded(
      [&ports]() -> QCoro::Task<> {
        if (!co_await openDeliveryClientsSheet(deliveryClientsViews(ports), ports.accessPin()))
          qCInfo(lcDisplayDelivery) << "the delivery client editor stays closed";
      },
      lcDisplayDelivery(), QStringLiteral("DeliveryClients"), QStringLiteral("open"));
}
