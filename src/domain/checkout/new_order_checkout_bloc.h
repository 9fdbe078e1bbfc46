#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc.h"
#include "domain/checkout/checkout_ports.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/checkout/split_checks.h"
#include "domain/order/compliment_operations.h"
#include "domain/order/discount_operations.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rights_gate.h"
#include "domain/order/tax_exempt_operations.h"

class AutoGratuityOperations;
class GetLocalDiscounts;
class GetLocalEmployees;
class GetLocalObjects;
class GetLocalSettings;
class GetRemoteOrder;
class OrderMath;
class SItemOperations;
class TaxesAndFeesOperations;
class TypesOfPaymentsOperations;
class UpdateRemoteOrder;

// The use cases and the outside state the checkout engine works with.
struct NewOrderCheckoutDependencies {
  std::shared_ptr<GetRemoteOrder> getRemoteOrder;
  std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
  std::shared_ptr<TypesOfPaymentsOperations> typesOfPaymentsOperations;
  std::shared_ptr<SItemOperations> sItemOperations;
  std::shared_ptr<GetLocalDiscounts> getLocalDiscounts;
  std::shared_ptr<GetLocalObjects> getLocalObjects;
  std::shared_ptr<TaxExemptOperations> taxExemptOperations;
  std::shared_ptr<CheckoutRemoveOperations> removeOperations;
  std::shared_ptr<TaxesAndFeesOperations> taxesAndFeesOperations;
  std::shared_ptr<DiscountOperations> discountOperations;
  std::shared_ptr<GetLocalEmployees> getLocalEmployees;
  std::shared_ptr<ComplimentOperations> complimentOperations;
  std::shared_ptr<CheckoutOrderOperations> orderOperations;

  std::shared_ptr<OrderMath> orderMath;
  std::shared_ptr<AutoGratuityOperations> autoGratuityOperations;
  std::shared_ptr<GetLocalSettings> getLocalSettings;
  std::shared_ptr<CheckoutSession> session;
  std::shared_ptr<OrderRightsGate> rights;
  std::shared_ptr<CustomerScreenChannel> customerScreen;
  std::shared_ptr<CheckoutPrinting> printing;
  std::shared_ptr<OrderReasonsWriter> auditRows;
};

// The checkout engine: the check of one stored order being paid.
//
//   empty --LoadEvent--> loaded <--+-- selection modes (start / cancel)
//                          |       |
//                          +-------+-- every change: showLoading, store,
//                                      LoadEvent again (hideLoading / showClosing)
//   DisposeEvent returns to empty.
//
// Only LoadEvent is sequential; every other handler runs at once and reads
// the state afresh after each wait. Handlers catch their own failures and
// emit the state with showError.
class NewOrderCheckoutBloc : public Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState> {
 public:
  explicit NewOrderCheckoutBloc(NewOrderCheckoutDependencies dependencies);

  QString name() const override { return QStringLiteral("NewOrderCheckoutBloc"); }

  bool isPrinting = false;

 private:
  QCoro::Task<> onLoad(const LoadEvent& event, Emit& out);
  QCoro::Task<> onReload(const ReloadEvent& event, Emit& out);
  QCoro::Task<> onUpdateCurrentCheck(const UpdateCurrentCheckEvent& event, Emit& out);
  QCoro::Task<> onDispose(const DisposeEvent& event, Emit& out);

  // Line handlers.
  QCoro::Task<> onStartToSelectTOrders(const StartToSelectTOrdersEvent& event, Emit& out);
  QCoro::Task<> onSelectTOrder(const SelectTOrderEvent& event, Emit& out);
  QCoro::Task<> onSelectAllTOrders(const SelectAllTOrdersEvent& event, Emit& out);
  QCoro::Task<> onCancelSelectingTOrders(const CancelSelectingTOrdersEvent& event, Emit& out);
  QCoro::Task<> onMarkComplimented(const MarkComplimentedTOrdersEvent& event, Emit& out);
  QCoro::Task<> onChangeOrderType(const ChangeOrderTypeEvent& event, Emit& out);
  QCoro::Task<> onClose(const CloseEvent& event, Emit& out);
  QCoro::Task<> onPrintCheck(const PrintCheck& event, Emit& out);
  QCoro::Task<> onApplyChangeAutogratuity(const ApplyChangeAutogratuityEvent& event, Emit& out);
  QCoro::Task<> onTaxExempt(const TaxExemptEvent& event, Emit& out);
  QCoro::Task<> onRemoveTaxExempt(const RemoveTaxExemptEvent& event, Emit& out);
  QCoro::Task<> onUpdateTaxExempt(const UpdateTaxExemptEvent& event, Emit& out);
  QCoro::Task<> onVoidTOrders(const VoidTOrdersEvent& event, Emit& out);

  // Splits.
  QCoro::Task<> onSplitCheck(const SplitCheckEvent& event, Emit& out);
  QCoro::Task<> onSplitCheckBySeats(const SplitCheckBySeatEvent& event, Emit& out);

  // Money adjustments and the whole-order void.
  QCoro::Task<> onUpdateService(const UpdateServiceEvent& event, Emit& out);
  QCoro::Task<> onUpdateDiscountForDOrder(const UpdateDiscountForDOrderEvent& event, Emit& out);
  QCoro::Task<> onUpdateDiscountForTOrders(const UpdateDiscountForTOrdersEvent& event, Emit& out);
  QCoro::Task<> onRemoveAllDiscounts(const RemoveAllDiscountsEvent& event, Emit& out);
  QCoro::Task<> onRemoveOrderDiscount(const RemoveOrderDiscount& event, Emit& out);
  QCoro::Task<> onRemoveTOrdersDiscount(const RemoveTOrdersDiscount& event, Emit& out);
  QCoro::Task<> onCompliment(const ComplimentEvent& event, Emit& out);
  QCoro::Task<> onRemoveCompliment(const RemoveComplimentEvent& event, Emit& out);
  QCoro::Task<> onVoidDOrder(const VoidDorderEvent& event, Emit& out);

  // Runs a handler body; a failure is logged under `method` and emitted as
  // showError with its text.
  QCoro::Task<> guarded(QString method, Emit& out, std::function<QCoro::Task<>()> body);
  // False, after emitting showError with the refusal, when the employee
  // holds neither the right nor a confirmed access PIN for it.
  QCoro::Task<bool> permitted(const ApplicationRightModel& right, Emit& out);
  void fail(Emit& out, const QString& message);
  // The load after a change of the stored order, all flags false.
  void reloadOrder(const QString& orderId, bool closing = false);
  QCoro::Task<> loadOrder(const LoadEvent& event, Emit& out);
  QCoro::Task<> removeDiscounts(
      Emit& out, QString method, bool selectedLinesOnly,
      std::function<QCoro::Task<bool>(AOrder&, DOrder, std::vector<TOrder>)> removal);
  SplitInputs splitInputs(const NewOrderCheckoutState& state) const;

  NewOrderCheckoutDependencies d_;
};
