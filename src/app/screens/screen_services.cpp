#include "app/registry/register_reciept_options_services.h"

#include "app/registry/service_registry.h"
#include "data/db/shared_db.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_context.h"

RecieptOptionsBloc::Services recieptOptionsBlocServices() {
  RecieptOptionsBloc::Services s;
  s.client = [](QString id) -> QCoro::Task<std::optional<SClient>> {
    co_return co_await sl<GetLocalClients>()->getClientById(std::move(id));
  };
  s.shortlink = sl<GetOrderShortlink>();
  s.sendEmail = sl<SendEmail>();
  s.sendSms = sl<SendSMS>();
  s.salesPointKnown = []() -> QCoro::Task<bool> {
    const QString apid = SharedDB::instance().read(QStringLiteral("apid")).value_or(QString());
    const std::optional<SAutomatedPoint> point = co_await sl<GetAutomatedPoints>()->handle(apid);
    co_return point.has_value();
  };
  s.fiscalSale = [](AOrder order) -> QCoro::Task<FiscalResult> {
    Fiscal fiscal(sl<FiscalContext>(), TFiscalOperation::sale, std::move(order), std::nullopt, 0);
    co_return co_await fiscal.send();
  };
  s.customerScreenPaired = [] {
    return !CustomerScreenUtils::instance().pairedCustomerScreen().isEmpty() &&
           DeviceUtils::instance().customerDisplayOpened;
  };
  return s;
}
