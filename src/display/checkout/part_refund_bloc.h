#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_stop_list.h"
#include "data/models/s_types_payment.h"
#include "domain/checkout/part_refund_order.h"

class CheckoutTerminal;
class CreateRemoteOrder;
class GetRemoteOrder;
class GetRemoteOrders;
class OrderMath;
class OrderRightsGate;
class TaxesAndFeesOperations;
class TypesOfPaymentsOperations;
class UpdateRemoteOrder;

struct PartRefundLoad {
  AOrder order;
};
struct PartRefundInitRefund {
  PartRefundSelection selection;
  AOrder order;
  // Whether the refund screen is still shown.
  std::function<bool()> onScreen;
  STypesPayment paymentType;
};
// The terminal flow of the refund has ended: a refund order it did not
// finish is withdrawn.
struct PartRefundTerminalDone {};
struct PartRefundReset {};

using PartRefundEvent = std::variant<PartRefundLoad, PartRefundInitRefund, PartRefundTerminalDone, PartRefundReset>;

enum class PartRefundBlocStatus { initial, loading, completed, error };

struct PartRefundState {
  PartRefundBlocStatus status = PartRefundBlocStatus::initial;
  QString error;
  QString message;
  // The sold order with what earlier refunds took already netted out.
  std::optional<AOrder> updatedOrder;
  std::vector<STypesPayment> payments;
  // The refund order stored and handed to the terminal flow, until it ends.
  std::optional<QString> pendingRefundId;

  bool operator==(const PartRefundState& other) const;
};

// Refund of chosen lines of a closed order: a refund order (negated
// prices, `refuse_id` the sold line, closed "-2") is stored, then its total
// is refunded through the terminal flow, which closes it.
//
//   initial -> loading ("Getting orders...") -> completed | error
//   completed -> loading ("Creating refund order...") -> completed (terminal) | error
//   any -> initial on reset
class PartRefundBloc : public Bloc<PartRefundEvent, PartRefundState> {
 public:
  struct Services {
    std::shared_ptr<GetRemoteOrders> getOrders;
    std::shared_ptr<GetRemoteOrder> getOrder;
    std::shared_ptr<CreateRemoteOrder> createOrder;
    std::shared_ptr<UpdateRemoteOrder> updateOrder;
    std::shared_ptr<TaxesAndFeesOperations> taxes;
    std::shared_ptr<TypesOfPaymentsOperations> paymentTypes;
    std::shared_ptr<OrderMath> orderMath;
    // The stop-list rows lowered by the refund lines; unset: none.
    std::function<QCoro::Task<std::vector<SStopList>>(std::vector<TOrder>)> stopList;
    std::shared_ptr<OrderRightsGate> rights;
    std::shared_ptr<CheckoutTerminal> terminal;
    std::function<QString()> cashId;
    std::function<QString()> newId;
  };

  explicit PartRefundBloc(Services services, QObject* parent = nullptr);

  // The refund order for `selection` of `order`, before it is calculated:
  // each chosen line once with its modifiers, lines of count 0 left out.
  static AOrder refundOrder(const PartRefundSelection& selection, const AOrder& order, const QString& refundId,
                            const std::function<QString()>& newId);

 private:
  QCoro::Task<> onLoad(PartRefundLoad event, Emit& out);
  QCoro::Task<> onRefund(PartRefundInitRefund event, Emit& out);
  QCoro::Task<> onTerminalDone(Emit& out);
  QCoro::Task<AOrder> loadOrder(AOrder order);
  QCoro::Task<> withdraw(AOrder refund);

  Services services_;
};
