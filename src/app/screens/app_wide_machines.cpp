#include "app/screens/app_wide_machines.h"

#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/state/bloc_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/inventory_exchange_container.h"
#include "display/order/order_screens.h"
#include "domain/exchange/inventory_export_bloc.h"
#include "domain/order/order_bloc.h"
#include "domain/order/stop_list_bloc.h"
#include "domain/payment/card_payment_services.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/workplaces.h"
#include "ui_kit/images/webp_picture_encoder.h"

namespace {

void registerStopList(ServiceRegistry& registry, ScreenPorts& ports) {
  registry.registerFactory<StopListBloc>([&registry, &ports] {
    StopListBloc::Services s;
    s.current = registry.get<GetLocalStopList>();
    s.rows = registry.get<StopListWrites>();
    s.syncTable = registry.get<SyncTable>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.openOrderIdout = []() -> std::optional<QString> {
      const OrderLoaded* loaded = BlocUtils::field<OrderBloc>()->state().as<OrderLoaded>();
      if (!loaded) return std::nullopt;
      return loaded->dOrder.idout;
    };
    s.newId = [] { return OldUtils::getUniqueID(); };
    s.reloadMenu = [&ports] { reloadOrderMenu(ports); };
    return std::make_shared<StopListBloc>(std::move(s));
  });
  // The engine asks for its stop list when it is made; it is the stop-list
  // machine of the same employee.
  registry.registerFactory<OrderStopList>(
      []() -> std::shared_ptr<OrderStopList> { return BlocUtils::field<StopListBloc>(); });
}

// The catalogue editors' shared writes; picked pictures are decoded with the
// GUI's image plugins.
void registerCatalogueWrites(ServiceRegistry& registry) {
  if (!registry.isRegistered<PictureEncoder>()) {
    registry.registerFactory<PictureEncoder>([] { return std::make_shared<WebpPictureEncoder>(); });
  }
  registry.registerFactory<InventoryCommonFunctions>([&registry] {
    return std::make_shared<InventoryCommonFunctions>(InventoryCommonFunctions::Services{
        .catalogue = registry.get<CatalogueRepository>(),
        .employees = registry.get<GetLocalEmployees>(),
        .workplaces = registry.get<TWorkplacesOperations>(),
        .addImage = registry.get<AddRemoteImage>(),
        .encoder = registry.get<PictureEncoder>(),
        .settings = registry.get<GetLocalSettings>(),
        .changes = &ChangeStreams::instance(),
    });
  });
}

}  // namespace

void registerAppWideMachines(ServiceRegistry& registry, ScreenPorts& ports) {
  if (!registry.isRegistered<TerminalBloc>()) {
    registry.registerFactory<TerminalBloc>(
        [] { return std::make_shared<TerminalBloc>(terminalBlocServices()); });
  }
  if (!registry.isRegistered<StopListBloc>()) registerStopList(registry, ports);
  if (!registry.isRegistered<InventoryCommonFunctions>()) registerCatalogueWrites(registry);
  // One export for every screen of the run, over the exchange's repository.
  if (!registry.isRegistered<InventoryExportBloc>()) {
    registry.registerFactory<InventoryExportBloc>([&registry] {
      return std::make_shared<InventoryExportBloc>(registry.get<InventoryExchangeContainer>()->exportRepository);
    });
  }
  if (!registry.isRegistered<CardPaymentServices>()) {
    registry.registerFactory<CardPaymentServices>([] {
      const TerminalBloc::Services flow = terminalBlocServices();
      return std::make_shared<CardPaymentServices>(CardPaymentServices{flow.terminals, flow.fiscalSend});
    });
  }
}
