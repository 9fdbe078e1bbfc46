#include "app/registry/register_checkout_services.h"

#include "app/registry/checkout_session.h"
#include "app/registry/order_engine_session.h"
#include "app/registry/service_registry.h"
#include "core/errors/exceptions.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/compliment_operations.h"
#include "domain/order/discount_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/tax_exempt_operations.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"

namespace {

// The order operations and printed documents that are not wired
// into the terminal yet: each answers "not available" instead of pretending
// that the order was changed or printed.
class UnavailableCheckoutOperations : public CheckoutRemoveOperations,
                                      public CheckoutOrderOperations,
                                      public CheckoutPrinting {
 public:
  QCoro::Task<bool> removeItems(DOrder, std::vector<TOrderTax>, std::vector<TOrder>, QString,
                                std::optional<RTableDetail>, Callback) override {
    unavailable("removeItems");
    co_return false;
  }
  QCoro::Task<std::vector<TOrder>> removeDOrder(DOrder, std::vector<TOrder>, QString, std::vector<TOrderTax>,
                                                std::optional<RTableDetail>) override {
    unavailable("removeDOrder");
    co_return std::vector<TOrder>{};
  }
  QCoro::Task<> changeOrderType(DOrder, DOrderType) override {
    unavailable("changeOrderType");
    co_return;
  }
  QCoro::Task<> kitchenTicket(QString) override {
    unavailable("kitchenTicket");
    co_return;
  }
  QCoro::Task<> paymentReceipt(PaymentReceiptRequest) override {
    unavailable("paymentReceipt");
    co_return;
  }

 private:
  [[noreturn]] static void unavailable(const char* method) {
    throw RuntimeException(QStringLiteral("Not available on this terminal yet"), QStringLiteral("Checkout"),
                           QLatin1String(method));
  }
};

}  // namespace

NewOrderCheckoutDependencies checkoutDependencies() {
  auto unavailable = std::make_shared<UnavailableCheckoutOperations>();
  NewOrderCheckoutDependencies d;
  d.getRemoteOrder = sl<GetRemoteOrder>();
  d.updateRemoteOrder = sl<UpdateRemoteOrder>();
  d.typesOfPaymentsOperations = sl<TypesOfPaymentsOperations>();
  d.sItemOperations = sl<SItemOperations>();
  d.getLocalDiscounts = sl<GetLocalDiscounts>();
  d.getLocalObjects = sl<GetLocalObjects>();
  d.taxExemptOperations = sl<TaxExemptOperations>();
  d.removeOperations = unavailable;
  d.taxesAndFeesOperations = sl<TaxesAndFeesOperations>();
  d.discountOperations = sl<DiscountOperations>();
  d.getLocalEmployees = sl<GetLocalEmployees>();
  d.complimentOperations = sl<ComplimentOperations>();
  d.orderOperations = unavailable;
  d.orderMath = sl<OrderMath>();
  d.autoGratuityOperations = sl<AutoGratuityOperations>();
  d.getLocalSettings = sl<GetLocalSettings>();
  d.session = std::make_shared<AppCheckoutSession>();
  d.rights = sl<OrderRightsGate>();
  d.customerScreen = std::make_shared<SocketCustomerScreen>();
  d.printing = unavailable;
  d.auditRows = sl<OrderReasonsWriter>();
  return d;
}

void registerCheckoutServices(ServiceRegistry& r) {
  // One per employee session, held by BlocUtils::field<NewOrderCheckoutBloc>().
  r.registerFactory<NewOrderCheckoutBloc>(
      []() { return std::make_shared<NewOrderCheckoutBloc>(checkoutDependencies()); });
}
