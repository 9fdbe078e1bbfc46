/*
 * Registers the factories of the machines that work beside the order engine, such as notes,
 * modifiers, clients and custom dishes. The factories fill their services from the registry when a
 * machine is made, so the use cases must be registered by then, not before this call. Machines
 * that need the engine get a function that finds it instead of a pointer to it, and so reach the
 * engine held at the time of the call.
 */
#include "app/screens/order_line_machines.h"

#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/state/bloc_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "display/order/order_clients_bloc.h"
#include "display/order/order_custom_item_bloc.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_modifiers_bloc.h"
#include "display/order/order_reasons_bloc.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/r_table_record_writer.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/settings/interface_settings.h"
#include "app/registry/app_settings.h"
#include "core/json/json.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

// The engine of the signed-in employee, made when first asked for.
OrderBloc* orderLineMachinesEngine() { return BlocUtils::field<OrderBloc>().get(); }

// The loaded order's state, or null while none is loaded.
const OrderLoaded* orderLineMachinesLoaded() {
  return orderLineMachinesEngine()->state().as<OrderLoaded>();
}

}  // namespace

QString orderClientRequiredFields() {
  // Settings that are no object, or lack the key, give the default "0,1,2". The key is tested
  // before the read because `settings` is const, and a lookup on it cannot add a missing key.
  const Json& settings = AppSettings::interfaceSettings().orderSettings();
  return settings.is_object() && settings.contains("requiredFields") ? json::textForm(settings["requiredFields"])
                                                                     : QStringLiteral("0,1,2");
}

void registerOrderLineMachines(ServiceRegistry& registry) {
  // The reasons machine is the first one registered, so its presence tells that the whole group is
  // there and a repeated call changes nothing.
  if (registry.isRegistered<OrderReasonsBloc>()) return;

  // This machine needs the concrete RTableRecordWriter, so the registered interface is cast to it.
  // The cast shares ownership, and it gives null if the registry holds another kind of writer.
  registry.registerFactory<OrderReasonsBloc>([&registry] {
    OrderReasonsBloc::Services s;
    s.notes = registry.get<GetLocalNotes>();
    // The one writer of the terminal, which the engine and the tables share.
    s.writer = std::dynamic_pointer_cast<RTableRecordWriter>(registry.get<OrderReasonsWriter>());
    return std::make_shared<OrderReasonsBloc>(std::move(s));
  });
  registry.registerFactory<OrderNoteBloc>([] {
    OrderNoteBloc::Services s;
    s.engine = orderLineMachinesEngine;
    // The empty owner makes this a plain view of the singleton: the machine can be destroyed
    // without deleting the PIN utilities.
    s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
    return std::make_shared<OrderNoteBloc>(std::move(s));
  });
  registry.registerFactory<TOrderBloc>([] { return std::make_shared<TOrderBloc>(TOrderBloc::Services{orderLineMachinesEngine}); });
  registry.registerFactory<OrderDetailItemBloc>(
      [&registry] { return std::make_shared<OrderDetailItemBloc>(registry.get<SItemOperations>()); });
  registry.registerFactory<OrderModifiersBloc>([&registry] {
    OrderModifiersBloc::Services s;
    s.modifiers = registry.get<GetLocalModifiers>();
    // The labels are read from the loaded order at each call; with no order loaded the list is
    // empty, so the modifiers machine need not look at the engine's state itself.
    s.seatLabels = [] {
      const OrderLoaded* loaded = orderLineMachinesLoaded();
      return loaded ? loaded->seatLabels : QStringList();
    };
    return std::make_shared<OrderModifiersBloc>(std::move(s));
  });
  registry.registerFactory<OrderClientsBloc>([&registry] {
    OrderClientsBloc::Services s;
    s.clients = registry.get<GetLocalClients>();
    s.clientsBy = registry.get<GetLocalClientsBy>();
    s.create = registry.get<CreateRemoteClients>();
    s.update = registry.get<UpdateRemoteClients>();
    s.syncTable = registry.get<SyncTable>();
    s.salesPoints = registry.get<GetAutomatedPoints>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    // The function is passed, not its result, so a change of the settings counts from the next
    // call on, without a new machine.
    s.requiredFields = orderClientRequiredFields;
    s.engine = orderLineMachinesEngine;
    return std::make_shared<OrderClientsBloc>(std::move(s));
  });
  registry.registerFactory<OrderCustomItemBloc>([&registry] {
    OrderCustomItemBloc::Services s;
    s.items = registry.get<SItemOperations>();
    s.taxes = registry.get<TaxesAndFeesOperations>();
    s.syncTable = registry.get<SyncTable>();
    s.db = registry.get<DBRepository>();
    s.printers = registry.get<GetLocalPrinters>();
    s.itemPrinters = registry.get<TItemPrinterActions>();
    s.taxLinks = registry.get<TTaxOperations>();
    s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
    // The three preference callbacks work on the same SharedDB store, so a value written through
    // one is what the others read or remove.
    s.readPreference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.writePreference = [](const QString& key, const QString& value) { return SharedDB::instance().write(key, value); };
    s.removePreference = [](const QString& key) { return SharedDB::instance().remove(key); };
    s.newId = [] { return OldUtils::getUniqueID(); };
    s.engine = orderLineMachinesEngine;
    // This answer is fixed, so the machine takes the same side of the choice in every edition.
    s.quenda = [] { return false; };
    // Pauses the calling coroutine without blocking the event loop. The timer is a local of the
    // coroutine, so it lives until the wait is over.
    s.wait = [](qint64 ms) -> QCoro::Task<> {
      QTimer pause;
      pause.setSingleShot(true);
      // Starting before the wait loses nothing, even at 0 ms, since the timeout is delivered by
      // the event loop, which runs again only after the coroutine suspends. The cast to int limits
      // a pause to 2147483647 ms, about 24.8 days.
      pause.start(static_cast<int>(ms));
      co_await qCoro(&pause, &QTimer::timeout);
    };
    return std::make_shared<OrderCustomItemBloc>(std::move(s));
  });
}
