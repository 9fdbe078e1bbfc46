#include "app/registry/register_order_operations.h"

#include "app/registry/order_engine_session.h"
#include "app/registry/order_operation_ports.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "core/utils/old_utils.h"
#include "data/repositories/db_repository.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/compliment_operations_impl.h"
#include "domain/order/discount_operations_impl.h"
#include "domain/order/order_math.h"
#include "domain/order/r_table_record_writer.h"
#include "domain/order/tax_exempt_operations_impl.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/orders/update_remote_r_table_details.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

void registerOrderOperations(ServiceRegistry& r) {
  auto newId = [] { return OldUtils::getUniqueID(); };
  // One writer for the whole run, built at its first use: it keeps the
  // employee of the last access PIN, and what it needs is registered later.
  auto writer = [held = std::make_shared<std::shared_ptr<RTableRecordWriter>>()]() {
    if (!*held) {
      *held = std::make_shared<RTableRecordWriter>(RTableRecordWriter::Dependencies{
          .session = std::make_shared<AppOrderSession>(),
          .repository = sl<DBRepository>(),
          .updateRemoteRTableDetails = sl<UpdateRemoteRTableDetails>(),
          .syncTable = sl<SyncTable>(),
          .paymentDevices = sl<GetPaymentDevices>(),
      });
    }
    return *held;
  };
  r.registerFactory<OrderReasonsWriter>(
      [writer]() -> std::shared_ptr<OrderReasonsWriter> { return writer(); });
  auto gate = std::make_shared<AccessPinOrderRightsGate>();
  AccessPinUtils::instance().setGrantListener([weak = std::weak_ptr<AccessPinOrderRightsGate>(gate), writer](
                                                  const QString& employeeId, const QString&, bool) {
    if (auto held = weak.lock()) held->granted(employeeId);
    writer()->granted(employeeId);
  });
  r.registerSingleton<OrderRightsGate>(gate);
  r.registerFactory<UpdateRemoteRTableDetails>(
      []() { return std::make_shared<UpdateRemoteRTableDetails>(sl<DBRepository>()); });
  r.registerFactory<DiscountOperations>([newId]() {
    return std::make_shared<DiscountOperationsImpl>(sl<OrderMath>(), sl<UpdateRemoteOrder>(),
                                                    sl<OrderReasonsWriter>(), newId);
  });
  r.registerFactory<ComplimentOperations>([newId]() {
    return std::make_shared<ComplimentOperationsImpl>(ComplimentOperationsImpl::Dependencies{
        .orderMath = sl<OrderMath>(),
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .updateRemoteRTableDetails = sl<UpdateRemoteRTableDetails>(),
        .sItemOperations = sl<SItemOperations>(),
        .reasons = sl<OrderReasonsWriter>(),
        .newId = newId,
    });
  });
  r.registerFactory<TaxExemptOperations>([newId]() {
    return std::make_shared<TaxExemptOperationsImpl>(TaxExemptOperationsImpl::Dependencies{
        .orderMath = sl<OrderMath>(),
        .autoGratuityOperations = sl<AutoGratuityOperations>(),
        .getLocalSettings = sl<GetLocalSettings>(),
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .reasons = sl<OrderReasonsWriter>(),
        .newId = newId,
    });
  });
}
