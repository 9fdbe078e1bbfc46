#include "app/registry/order_out_api.h"
#include "app/registry/register_terminal_services.h"

#include "app/registry/service_registry.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "display/tips/order_tips_repository.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_context.h"

OrderTipsBloc::Services orderTipsBlocServices() {
  OrderTipsBloc::Services s;
  s.repository =
      std::make_shared<OrderTipsRepositoryImpl>(sl<GetLocalTips>(), sl<UpdateRemoteOrder>(), sl<DBRepository>());
  s.paymentDevices = sl<GetPaymentDevices>();
  s.orderOut = std::make_shared<OrderOutApi>(sl<CreateOrderForOrderout>(), QStringLiteral("OrderTipsBloc"));
  s.client = clientLookup();
  s.orderoutId = [] { return OrderInfo::instance().orderoutId; };
  return s;
}
