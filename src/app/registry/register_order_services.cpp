#include "app/registry/register_order_services.h"

#include "app/registry/app_settings.h"
#include "app/registry/order_engine_session.h"
#include "app/registry/register_data_checkers.h"
#include "app/registry/register_order_operations.h"
#include "app/registry/service_registry.h"
#include "core/async/after_frame_port.h"
#include "core/checks/system_data_checker.h"
#include "core/money/decimal_extension.h"
#include "core/utils/old_utils.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/delivery_repository.h"
#include "data/repositories/devices_repository.h"
#include "data/repositories/orders_repository.h"
#include "data/repositories/reports_repository.h"
#include "data/repositories/shifts_repository.h"
#include "data/repositories/sync_repository.h"
#include "data/repositories/time_clock_repositories.h"
#include "data/repositories/kept_records_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/clock_time/kept_clock_events.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/compliment_operations.h"
#include "domain/order/core_order_functions.h"
#include "domain/order/delivery_hand_over.h"
#include "domain/order/discount_operations.h"
#include "domain/order/item_pictures.h"
#include "domain/order/kept_order_lines.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operations.h"
#include "domain/order/order_rights_gate.h"
#include "domain/order/remove_operations.h"
#include "domain/order/tax_exempt_operations.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/get_local_orders.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/table_utils.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

template <typename UseCase, typename Repository>
void useCaseOf(ServiceRegistry& r) {
  r.registerFactory<UseCase>([]() { return std::make_shared<UseCase>(sl<Repository>()); });
}

}  // namespace

OrderBlocDependencies orderBlocDependencies() {
  OrderBlocDependencies d;
  d.sItemOperations = sl<SItemOperations>();
  d.createRemoteOrder = sl<CreateRemoteOrder>();
  d.updateRemoteOrder = sl<UpdateRemoteOrder>();
  d.getRemoteOrder = sl<GetRemoteOrder>();
  d.taxesAndFeesOperations = sl<TaxesAndFeesOperations>();
  d.getLocalOrderService = sl<GetLocalOrderService>();
  d.getLocalDiscounts = sl<GetLocalDiscounts>();
  d.getLocalMenus = sl<GetLocalMenus>();
  d.getLocalSAutomatedPoint = sl<GetLocalSAutomatedPoint>();
  d.getLocalModifiers = sl<GetLocalModifiers>();
  d.syncTable = sl<SyncTable>();
  d.getLocalClients = sl<GetLocalClients>();
  d.checkShiftIsOpen = sl<CheckShiftIsOpen>();
  d.typesOfPaymentsOperations = sl<TypesOfPaymentsOperations>();
  d.getLocalSettings = sl<GetLocalSettings>();
  d.getDiscountEnabledByItemId = sl<GetDiscountEnabledByItemId>();
  d.getLastActionDifference = sl<GetLastActionDifference>();
  d.addRemoteImage = sl<AddRemoteImage>();
  d.taxExemptOperations = sl<TaxExemptOperations>();
  d.getLocalObjects = sl<GetLocalObjects>();
  d.getLocalRowDetails = sl<GetLocalRowDetails>();
  d.autoGratuityOperations = sl<AutoGratuityOperations>();
  d.orderMath = sl<OrderMath>();
  d.session = std::make_shared<AppOrderSession>();
  d.menuItems = std::make_shared<OrderMenuItems>();
  d.customerScreen = std::make_shared<SocketCustomerScreen>();
  d.discountOperations = sl<DiscountOperations>();
  d.complimentOperations = sl<ComplimentOperations>();
  d.reasons = sl<OrderReasonsWriter>();
  d.rightsGate = sl<OrderRightsGate>();
  d.orderOperations = sl<OrderOperations>();
  d.removeOperations = sl<RemoveOperations>();
  d.receiptKitchen = sl<OrderKitchenTicket>();
  d.getLocalAddresses = sl<GetLocalAddresses>();
  d.deliveryBoard = sl<DeliveryHandOver>();
  d.dialogs = std::make_shared<AppOrderScreenDialogs>();
  d.itemPictures = std::make_shared<ItemPictures>(sl<DBRepository>(), [] { return OldUtils::getUniqueID(); });
  d.keptLines = std::make_shared<KeptOrderLines>(std::make_shared<KeptRecordsRepository>());
  d.mathInputs = [] { return SystemDataChecker::instance().mathInputs(); };
  // The stock writes of the screens' stop-list machine; an engine without
  // screens (the engine's own tests) has none.
  if (ServiceRegistry::instance().isRegistered<OrderStopList>()) d.stopList = sl<OrderStopList>();
  // The shell's window; an engine without one checks from the event loop.
  if (ServiceRegistry::instance().isRegistered<AfterFramePort>()) d.afterFrame = sl<AfterFramePort>();
  return d;
}

void registerOrderServices(ServiceRegistry& r) {
  // The delivery client editor's choice, which the order engine takes.
  r.registerSingleton<DeliveryHandOver>(std::make_shared<DeliveryHandOver>());
  r.registerFactory<OrdersLocalSource>([]() { return std::make_shared<OrdersLocalSourceImpl>(); });
  r.registerFactory<OrdersRemoteSource>([]() { return std::make_shared<OrdersRemoteSourceImpl>(); });
  r.registerFactory<OrdersRepository>([]() {
    return std::make_shared<OrdersRepositoryImpl>(sl<OrdersLocalSource>(), sl<OrdersRemoteSource>());
  });
  r.registerFactory<DeliveriesRemoteSource>([]() { return std::make_shared<DeliveriesRemoteSourceImpl>(); });
  r.registerFactory<DeliveryRepositoryImpl>(
      []() { return std::make_shared<DeliveryRepositoryImpl>(sl<DeliveriesRemoteSource>()); });
  r.registerFactory<KitchenRemoteSource>([]() { return std::make_shared<KitchenRemoteSourceImpl>(); });
  r.registerFactory<KitchenRepositoryImpl>(
      []() { return std::make_shared<KitchenRepositoryImpl>(sl<KitchenRemoteSource>()); });
  r.registerFactory<DUrvTransactionsRemoteSource>(
      []() { return std::make_shared<DUrvTransactionsRemoteSourceImpl>(); });
  r.registerFactory<DUrvTransactionsRepositoryImpl>(
      []() { return std::make_shared<DUrvTransactionsRepositoryImpl>(sl<DUrvTransactionsRemoteSource>()); });
  r.registerFactory<TableServiceRemoteSource>(
      []() { return std::make_shared<TableServiceRemoteSourceImpl>(); });
  r.registerFactory<TableServiceRepositoryImpl>(
      []() { return std::make_shared<TableServiceRepositoryImpl>(sl<TableServiceRemoteSource>()); });

  useCaseOf<CreateRemoteOrder, OrdersRepository>(r);
  r.registerFactory<UpdateRemoteOrder>([]() {
    return std::make_shared<UpdateRemoteOrder>(sl<OrdersRepository>(), [](const Json& line) {
      SystemDataChecker::instance().orderInUpdateChecker().checkOutgoingLine(line);
    });
  });
  r.registerFactory<GetRemoteOrder>(
      []() { return std::make_shared<GetRemoteOrder>(sl<OrdersRepository>(), sl<DBRepository>()); });
  useCaseOf<GetDiscountEnabledByItemId, CatalogueRepository>(r);
  useCaseOf<GetLocalRowDetails, DBRepository>(r);
  useCaseOf<GetRemoteOrders, OrdersRepository>(r);
  useCaseOf<SearchRemoteOrders, OrdersRepository>(r);
  useCaseOf<SendEmail, OrdersRepository>(r);
  useCaseOf<SendSMS, OrdersRepository>(r);
  useCaseOf<GetOrderShortlink, OrdersRepository>(r);
  useCaseOf<GetRemoteBatch, DBRepository>(r);
  useCaseOf<GetRemoteTransactions, DBRepository>(r);
  r.registerFactory<GetOrderTypeCount>([]() {
    GetOrderTypeCount::Services services;
    services.reports = sl<ReportsRepository>();
    services.preference = [session = AppOrderSession()](const QString& key) {
      return session.preference(key);
    };
    services.signedInEmployeeId = [session = AppOrderSession()]() { return session.employeeId(); };
    return std::make_shared<GetOrderTypeCount>(std::move(services));
  });
  useCaseOf<GetLocalStopList, OrdersRepository>(r);
  useCaseOf<GetLocalOrderService, OrdersRepository>(r);
  useCaseOf<GetLocalDiscounts, OrdersRepository>(r);
  useCaseOf<AutoGratuityOperations, DevicesRepository>(r);
  r.registerFactory<CoreOrderFunctions>(
      []() { return std::make_shared<CoreOrderFunctions>(sl<TaxesAndFeesOperations>()); });
  r.registerFactory<OrderMath>([]() {
    return std::make_shared<OrderMath>(OrderMathReads{
        .settings = sl<GetLocalSettings>(),
        .taxesAndFees = sl<TaxesAndFeesOperations>(),
        .taxRelations = sl<TTaxRelationsOperations>(),
        .units = sl<GetLocalSUnitMeaseruments>(),
        .autoGratuity = sl<AutoGratuityOperations>(),
        .digits = [] { return DecimalExtension::configuredDigits(); },
        .newId = [] { return OldUtils::getUniqueID(); },
    });
  });
  r.registerFactory<CheckShiftIsOpen>(
      []() { return std::make_shared<CheckShiftIsOpen>(sl<OrdersRepository>(), sl<DBRepository>()); });
  r.registerFactory<GetLocalOrders>([]() { return std::make_shared<GetLocalOrders>(sl<SyncRepository>()); });
  useCaseOf<GetRemoteDeliveries, DeliveryRepositoryImpl>(r);
  useCaseOf<GetRemoteKitchenOrders, KitchenRepositoryImpl>(r);

  useCaseOf<CreateDChanges, ShiftsRepository>(r);
  useCaseOf<GetDChanges, ShiftsRepository>(r);
  useCaseOf<GetRemoteTimeCards, ShiftsRepository>(r);
  useCaseOf<CreateRemoteTransaction, DUrvTransactionsRepositoryImpl>(r);
  // One per device: the clock-time machine keeps events in it and the
  // retries send them, never two sends at once.
  r.registerFactory<KeptClockEvents>([held = std::make_shared<std::shared_ptr<KeptClockEvents>>()]() {
    if (!*held) {
      *held = std::make_shared<KeptClockEvents>(KeptClockEvents::Services{
          .source = std::make_shared<KeptRecordsRepository>(),
          .createTransaction = sl<CreateRemoteTransaction>(),
          .transactions = sl<GetRemoteTransactions>(),
      });
    }
    return *held;
  });
  useCaseOf<GetWorkplaceInfo, Auth>(r);
  useCaseOf<GetDBDateTime, DBRepository>(r);
  useCaseOf<GetLastActionDifference, TableServiceRepositoryImpl>(r);
  registerOrderOperations(r);
  r.registerFactory<CreateOrderForOrderout>([]() {
    CreateOrderForOrderout::Services services;
    services.getRemoteDeliveries = sl<GetRemoteDeliveries>();
    services.orderMath = sl<OrderMath>();
    services.preference = [session = AppOrderSession()](const QString& key) {
      return session.preference(key);
    };
    services.orderoutId = [] { return AppSettings::orderInfo().orderoutId; };
    services.post = &postToBackOffice;
    return std::make_shared<CreateOrderForOrderout>(std::move(services));
  });
  r.registerFactory<TableUtils>([]() {
    return std::make_shared<TableUtils>(TableUtils::Services{
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .orderMath = sl<OrderMath>(),
        .rights = sl<OrderRightsGate>(),
        .newId = [] { return OldUtils::getUniqueID(); },
    });
  });

  r.registerFactory<OrderOperations>([]() {
    return std::make_shared<OrderOperations>(sl<UpdateRemoteOrder>(), sl<GetLocalClients>(),
                                             sl<OrderReasonsWriter>());
  });
  r.registerFactory<RemoveOperations>([]() {
    RemoveOperations::Services services;
    services.updateRemoteOrder = sl<UpdateRemoteOrder>();
    services.autoGratuityOperations = sl<AutoGratuityOperations>();
    services.orderMath = sl<OrderMath>();
    services.session = std::make_shared<AppOrderSession>();
    services.dialogs = std::make_shared<AppOrderScreenDialogs>();
    services.reasons = sl<OrderReasonsWriter>();
    services.receiptKitchen = sl<OrderKitchenTicket>();
    return std::make_shared<RemoveOperations>(std::move(services));
  });

  // One per employee session, held by BlocUtils::field<OrderBloc>().
  r.registerFactory<OrderBloc>([]() { return std::make_shared<OrderBloc>(orderBlocDependencies()); });
}
