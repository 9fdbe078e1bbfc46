#include "app/registry/register_checkout_services.h"

#include "app/registry/checkout_session.h"
#include "app/registry/order_engine_session.h"
#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "core/errors/exceptions.h"
#include "domain/checkout/checkout_order_changes.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/compliment_operations.h"
#include "domain/order/discount_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operations.h"
#include "domain/order/remove_operations.h"
#include "domain/order/tax_exempt_operations.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "hardware/printing/receipts/receipt_payment.h"

namespace {

// The checkout's documents: receipts go to the bill printers; the kitchen
// ticket is not wired into the checkout yet and answers "not available"
// instead of pretending that it was printed.
class CheckoutDocuments : public CheckoutPrinting {
 public:
  QCoro::Task<> kitchenTicket(QString) override {
    unavailable("kitchenTicket");
    co_return;
  }
  QCoro::Task<> paymentReceipt(PaymentReceiptRequest request) override {
    co_await printPaymentReceipt(std::move(request));
  }

 private:
  [[noreturn]] static void unavailable(const char* method) {
    throw RuntimeException(QStringLiteral("Not available on this terminal yet"), QStringLiteral("Checkout"),
                           QLatin1String(method));
  }
};

}  // namespace

QCoro::Task<> printPaymentReceipt(PaymentReceiptRequest request) {
  ReceiptPaymentArgs args;
  args.orderId = request.orderId;
  args.isCopy = request.isCopy;
  args.isBill = request.isBill;
  args.printEachPayment = request.receiptPerPayment;
  args.payment = request.payment;
  args.splitCheck = request.splitCheck;
  std::shared_ptr<ReceiptPayment> receipt = sl<ReceiptPaymentFactory>()->make(args);
  co_await receipt->handle();
}

std::shared_ptr<CheckoutOrderChanges> checkoutOrderChanges(std::shared_ptr<OrderSession> session,
                                                           std::shared_ptr<OrderReasonsWriter> reasons) {
  RemoveOperations::Services services;
  services.updateRemoteOrder = sl<UpdateRemoteOrder>();
  services.autoGratuityOperations = sl<AutoGratuityOperations>();
  services.orderMath = sl<OrderMath>();
  services.session = std::move(session);
  services.reasons = reasons;
  services.receiptKitchen = sl<OrderKitchenTicket>();
  return std::make_shared<CheckoutOrderChanges>(
      std::make_shared<RemoveOperations>(std::move(services)),
      std::make_shared<OrderOperations>(sl<UpdateRemoteOrder>(), sl<GetLocalClients>(), std::move(reasons)));
}

NewOrderCheckoutDependencies checkoutDependencies() {
  auto changes = checkoutOrderChanges(std::make_shared<AppOrderSession>(), sl<OrderReasonsWriter>());
  NewOrderCheckoutDependencies d;
  d.getRemoteOrder = sl<GetRemoteOrder>();
  d.updateRemoteOrder = sl<UpdateRemoteOrder>();
  d.typesOfPaymentsOperations = sl<TypesOfPaymentsOperations>();
  d.sItemOperations = sl<SItemOperations>();
  d.getLocalDiscounts = sl<GetLocalDiscounts>();
  d.getLocalObjects = sl<GetLocalObjects>();
  d.taxExemptOperations = sl<TaxExemptOperations>();
  d.removeOperations = changes;
  d.taxesAndFeesOperations = sl<TaxesAndFeesOperations>();
  d.discountOperations = sl<DiscountOperations>();
  d.getLocalEmployees = sl<GetLocalEmployees>();
  d.complimentOperations = sl<ComplimentOperations>();
  d.orderOperations = changes;
  d.orderMath = sl<OrderMath>();
  d.autoGratuityOperations = sl<AutoGratuityOperations>();
  d.getLocalSettings = sl<GetLocalSettings>();
  d.session = std::make_shared<AppCheckoutSession>();
  d.rights = sl<OrderRightsGate>();
  d.customerScreen = std::make_shared<SocketCustomerScreen>();
  d.printing = std::make_shared<CheckoutDocuments>();
  d.auditRows = sl<OrderReasonsWriter>();
  return d;
}

void registerCheckoutServices(ServiceRegistry& r) {
  // One per employee session, held by BlocUtils::field<NewOrderCheckoutBloc>().
  r.registerFactory<NewOrderCheckoutBloc>(
      []() { return std::make_shared<NewOrderCheckoutBloc>(checkoutDependencies()); });
}
