#include "app/registry/register_checkout_services.h"

#include "app/registry/checkout_session.h"
#include "app/registry/order_engine_session.h"
#include "app/registry/service_registry.h"
#include "core/errors/exceptions.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_math.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"

namespace {

// The order operations, printed documents and audit rows that are not wired
// into the terminal yet: each answers "not available" instead of pretending
// that the order was changed or printed.
class UnavailableCheckoutOperations : public CheckoutDiscounts,
                                      public CheckoutCompliments,
                                      public CheckoutTaxExempt,
                                      public CheckoutRemoveOperations,
                                      public CheckoutOrderOperations,
                                      public ReceiptKitchen,
                                      public ReceiptPayment,
                                      public AuditRowWriter {
 public:
  QCoro::Task<bool> applyDiscountForDOrderAndUpdate(AOrder&, bool, const CalculateOrderModel&, QString) override {
    unavailable("applyDiscountForDOrderAndUpdate");
    co_return false;
  }
  QCoro::Task<bool> applyDiscountForTOrdersAndUpdate(AOrder&, std::vector<TOrder>, const CalculateOrderModel&,
                                                     QString) override {
    unavailable("applyDiscountForTOrdersAndUpdate");
    co_return false;
  }
  QCoro::Task<bool> removeOrderDiscount(AOrder&, DOrder, std::vector<TOrder>) override {
    unavailable("removeOrderDiscount");
    co_return false;
  }
  QCoro::Task<bool> removeTOrdersDiscount(AOrder&, DOrder, std::vector<TOrder>) override {
    unavailable("removeTOrdersDiscount");
    co_return false;
  }
  QCoro::Task<bool> removeAllDiscounts(AOrder&, DOrder, std::vector<TOrder>) override {
    unavailable("removeAllDiscounts");
    co_return false;
  }
  QCoro::Task<bool> complimentAndUpdateOrder(QString, DOrder, std::vector<TOrderTax>, Callback, Callback,
                                             std::vector<RTableDetail>, std::vector<TOrder>) override {
    unavailable("complimentAndUpdateOrder");
    co_return false;
  }
  QCoro::Task<bool> removeCompliment(DOrder, std::vector<TOrderTax>, std::vector<TOrder>, std::vector<RTableDetail>,
                                     std::vector<TOrder>) override {
    unavailable("removeCompliment");
    co_return false;
  }
  QCoro::Task<> applyTaxExemptAndUpdateDOrder(QString, std::vector<TOrder>, DOrder, std::vector<TOrderTax>,
                                              std::optional<RTableDetail>) override {
    unavailable("applyTaxExemptAndUpdateDOrder");
    co_return;
  }
  QCoro::Task<> removeTaxExemptForDOrder(std::vector<TOrder>, DOrder, std::vector<TOrderTax>, QString,
                                         std::optional<RTableDetail>) override {
    unavailable("removeTaxExemptForDOrder");
    co_return;
  }
  QCoro::Task<> updateTaxExemptForDOrder(QString, QString, QString) override {
    unavailable("updateTaxExemptForDOrder");
    co_return;
  }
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
  QCoro::Task<> handle(QString) override {
    unavailable("ReceiptKitchen");
    co_return;
  }
  QCoro::Task<> handle(ReceiptPaymentArgs) override {
    unavailable("ReceiptPayment");
    co_return;
  }
  QCoro::Task<> createRTableRecord(OrderReasonCreateRTableDetail) override {
    unavailable("createRTableRecord");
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
  d.taxExemptOperations = unavailable;
  d.removeOperations = unavailable;
  d.taxesAndFeesOperations = sl<TaxesAndFeesOperations>();
  d.discountOperations = unavailable;
  d.getLocalEmployees = sl<GetLocalEmployees>();
  d.complimentOperations = unavailable;
  d.orderOperations = unavailable;
  d.orderMath = sl<OrderMath>();
  d.autoGratuityOperations = sl<AutoGratuityOperations>();
  d.getLocalSettings = sl<GetLocalSettings>();
  d.session = std::make_shared<AppCheckoutSession>();
  d.rights = std::make_shared<AppCheckoutRights>();
  d.customerScreen = std::make_shared<SocketCustomerScreen>();
  d.receiptKitchen = unavailable;
  d.receiptPayment = unavailable;
  d.auditRows = unavailable;
  return d;
}

void registerCheckoutServices(ServiceRegistry& r) {
  AppCheckoutRights::install();
  // One per employee session, held by BlocUtils::field<NewOrderCheckoutBloc>().
  r.registerFactory<NewOrderCheckoutBloc>(
      []() { return std::make_shared<NewOrderCheckoutBloc>(checkoutDependencies()); });
}
