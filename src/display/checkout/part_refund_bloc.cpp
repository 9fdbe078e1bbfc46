/*
 * Refunds chosen lines of a paid order by creating a separate refund order and having the terminal
 * pay it back. Loading joins the sold order with its closed refunds, so the state holds what
 * earlier refunds left. A refund request then checks the right, prices the selection, finds a
 * payment that can bear it, stores the refund order and hands it to the terminal.
 * `pendingRefundId` links that step to the terminal's end, where a refund order that was not
 * closed is marked deleted.
 */
#include "display/checkout/part_refund_bloc.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_screen_ports.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/payment_requests.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

QString refundText(const char16_t* key) {
  return AppLocalizations::instance().text(QStringView(key));
}

// Starts from the state given, so the loaded order and payment types stay in place while the work
// runs.
PartRefundState loading(const PartRefundState& from, const QString& message) {
  PartRefundState s = from;
  s.status = PartRefundBlocStatus::loading;
  s.message = message;
  return s;
}

PartRefundState failed(const PartRefundState& from, const QString& error) {
  PartRefundState s = from;
  s.status = PartRefundBlocStatus::error;
  s.error = error;
  return s;
}

QCoro::Task<> logError(std::exception_ptr error, const char* method) {
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("PartRefundBloc"),
                                      QString::fromLatin1(method));
}

// The largest payment of the chosen type that covers the refund.
std::optional<TOrderPriceType> coveringPayment(const std::vector<TOrderPriceType>& rows, const QString& typeId,
                                               double amount) {
  std::optional<TOrderPriceType> best;
  for (const TOrderPriceType& row : rows) {
    // Rows with no positive sum cannot bear a refund. They still count in `rows`, where refundable
    // can see what was already given back.
    if (row.pricetypeid != typeId || row.sum.value_or(0) <= 0) continue;
    const double left = DecimalExtension::correct(PaymentRequests::refundable(row, rows));
    if (left < amount) continue;
    // Candidates are ranked by their original sum, not by what is left. For a refund of 30, a
    // payment of 50 with 20 left is skipped, and of two untouched ones of 40 and 35 the 40 is
    // taken. On a tie the first one stays.
    if (!best || row.sum.value_or(0) > best->sum.value_or(0)) best = row;
  }
  return best;
}

// Turns lines with nested modifiers into one flat list, each line followed by its modifiers: a
// dish with two modifiers becomes three entries. The copy's own modifiers are cleared so that they
// are not held twice.
std::vector<TOrder> flatten(const std::vector<TOrder>& tops) {
  std::vector<TOrder> flat;
  for (const TOrder& line : tops) {
    TOrder top = line;
    top.modifiers.clear();
    flat.push_back(std::move(top));
    flat.insert(flat.end(), line.modifiers.begin(), line.modifiers.end());
  }
  return flat;
}

}  // namespace

// A shallow comparison: payment types count by id and order, the loaded order by its id and number
// of lines. Two states whose lines differ just in quantity are equal here.
bool PartRefundState::operator==(const PartRefundState& other) const {
  auto orderId = [](const std::optional<AOrder>& o) { return o ? o->dOrder.id : QString(); };
  auto lineCount = [](const std::optional<AOrder>& o) { return o ? o->tOrders.size() : size_t(0); };
  if (payments.size() != other.payments.size()) return false;
  for (size_t i = 0; i < payments.size(); ++i)
    if (payments[i].id != other.payments[i].id) return false;
  return status == other.status && error == other.error && message == other.message &&
         orderId(updatedOrder) == orderId(other.updatedOrder) &&
         lineCount(updatedOrder) == lineCount(other.updatedOrder) && pendingRefundId == other.pendingRefundId;
}

PartRefundBloc::PartRefundBloc(Services services, QObject* parent)
    : Bloc(PartRefundState{}, parent), services_(std::move(services)) {
  on<PartRefundLoad>([this](const PartRefundLoad& e, Emit& out) { return onLoad(e, out); });
  on<PartRefundInitRefund>([this](const PartRefundInitRefund& e, Emit& out) { return onRefund(e, out); });
  on<PartRefundTerminalDone>([this](const PartRefundTerminalDone&, Emit& out) { return onTerminalDone(out); });
  on<PartRefundReset>([](const PartRefundReset&, Emit& out) -> QCoro::Task<> {
    out(PartRefundState{});
    co_return;
  });
}

// Builds the order as it stands after earlier refunds: fresh payments from the server, and the
// sold lines merged with those of its closed refund orders. Throws when the id is not a number or
// the order cannot be read; onLoad turns that into an error state.
QCoro::Task<AOrder> PartRefundBloc::loadOrder(AOrder order) {
  // The id goes into the server's query text as it stands.
  if (!OrderIds::isDecimalInteger(order.dOrder.id)) throw std::invalid_argument("The order id is not a number");
  GetOrdersArgs args;
  args.condition = QStringLiteral("parentid=") + order.dOrder.id + QStringLiteral(" AND closed=1");
  const std::vector<AOrder> refunds = co_await services_.getOrders->handle(args);
  // The payments as stored now, not as the list read them: one voided or
  // refunded since must not be given back again.
  const RemoteOrderRead stored = co_await services_.getOrder->handle(order.dOrder.id);
  if (stored.failed()) throw std::runtime_error(stored.failure->toStdString());
  if (!stored.order) throw std::runtime_error("The order is not stored");
  order.tOrderPriceTypes = stored.order->tOrderPriceTypes;
  std::vector<TOrder> lines = order.tOrders;
  for (const AOrder& refund : refunds) {
    for (TOrder line : refund.tOrders) {
      // The sign is turned before the refund's lines join the sold ones, as handleByRefuseId below
      // gets both in a single list.
      line.quantity = -line.quantity;
      lines.push_back(std::move(line));
    }
    // What earlier refunds gave back is stored on their own orders.
    for (const TOrderPriceType& row : refund.tOrderPriceTypes)
      if (row.sum.value_or(0) < 0 && row.parentid && *row.parentid != QStringLiteral("0"))
        order.tOrderPriceTypes.push_back(row);
  }
  // The merge returns modifiers nested in their lines; the state keeps them flat.
  order.tOrders = flatten(NewOrderCheckoutBlocInterface::handleByRefuseId(lines));
  for (TOrder& line : order.tOrders) {
    for (TOrderTax& tax : line.t_order_tax) {
      // A tax whose type is not found counts as not default.
      const std::optional<SNDSType> type = co_await services_.taxes->getNDSTypeByTaxID(tax.tax_id);
      tax.isDefault = type && type->isDefault == QStringLiteral("1");
    }
  }
  co_return order;
}

QCoro::Task<> PartRefundBloc::onLoad(PartRefundLoad event, Emit& out) {
  out(loading(out.state(), QStringLiteral("Getting orders...")));
  std::exception_ptr error;
  std::optional<AOrder> order;
  std::vector<STypesPayment> payments;
  try {
    order = co_await loadOrder(event.order);
    payments = co_await services_.paymentTypes->getLocalTypesOfPayments();
  } catch (...) {
    error = std::current_exception();
  }
  // The handler may have been cancelled during the awaits, so this is checked before anything is
  // emitted.
  if (!out.isActive()) co_return;
  if (error) {
    out(failed(out.state(), ExceptionUtils::describe(error)));
    co_return;
  }
  PartRefundState s = out.state();
  s.status = PartRefundBlocStatus::completed;
  s.updatedOrder = std::move(order);
  s.payments = std::move(payments);
  out(std::move(s));
}

AOrder PartRefundBloc::refundOrder(const PartRefundSelection& selection, const AOrder& order,
                                   const QString& refundId, const std::function<QString()>& newId) {
  return partRefundOrder(selection, order, refundId, newId);
}

QCoro::Task<> PartRefundBloc::onRefund(PartRefundInitRefund event, Emit& out) {
  // Asked before anything else, so without the right no refund order is created.
  const bool allowed = co_await services_.rights->allows(ApplicationRights::posOrderRefundPayment);
  if (!out.isActive()) co_return;
  if (!allowed) {
    out(failed(out.state(), refundText(u"checkoutScreensRefundNotAllowed")));
    co_return;
  }
  out(loading(out.state(), QStringLiteral("Creating refund order...")));
  // The loaded order is preferred because its payments include what earlier refunds gave back; the
  // event's order serves when nothing was loaded.
  const AOrder sold = out.state().updatedOrder.value_or(event.order);
  std::exception_ptr error;
  std::optional<QString> refusal;
  std::optional<AOrder> stored;
  std::optional<TOrderPriceType> payment;
  try {
    // One new id names the refund order itself; the generator is passed on as well for further
    // ids.
    AOrder refund = refundOrder(event.selection, sold, services_.newId(), services_.newId);
    if (refund.tOrders.empty()) {
      refusal = refundText(u"checkoutScreensNothingSelected");
    } else {
      std::vector<TOrder> lines = refund.tOrders;
      // The calculation works on the header and on `lines` through a pointer, so the total and the
      // lines are read after it has finished.
      OrderMath::CalcArgs calc;
      calc.tOrders = &lines;
      co_await services_.orderMath->calc(refund.dOrder, calc);
      // A refund order's total is negative: -30 means looking for a payment with at least 30 left.
      // This happens before the order is created, so a refund no payment can bear leaves nothing
      // stored.
      payment = coveringPayment(sold.tOrderPriceTypes, event.paymentType.id, -refund.dOrder.totalsum);
      if (!payment) {
        refusal = refundText(u"checkoutScreensNoCoveringPayment");
      } else {
        AddOrderArgs args;
        args.dOrder = refund.dOrder;
        args.tOrders = flatten(lines);
        if (services_.stopList) args.stopList = co_await services_.stopList(args.tOrders);
        const Outcome<AOrder> created = co_await services_.createOrder->handle(std::move(args));
        if (created.isFailure()) {
          // A refusal is an expected outcome with a text for the user; unlike an exception it is
          // not logged.
          refusal = *created.failure;
        } else {
          stored = created.value;
        }
      }
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    // Logged here and not in the catch block, because a coroutine cannot await inside a handler.
    co_await logError(error, "_onPartRefundInitRefund");
    if (out.isActive()) out(failed(out.state(), ExceptionUtils::describe(error)));
    co_return;
  }
  if (!out.isActive()) co_return;
  if (refusal) {
    out(failed(out.state(), *refusal));
    co_return;
  }
  // `stored` and `payment` are both set here: each path that leaves one empty has set an error or
  // a refusal and returned above.
  AOrder refund = *stored;
  refund.tOrderPriceTypes = sold.tOrderPriceTypes;
  // Asked after the awaits, since the user may have left the page meanwhile. An event without the
  // callback counts as not on screen.
  const bool shown = event.onScreen && event.onScreen();
  PartRefundState s = out.state();
  s.status = PartRefundBlocStatus::completed;
  // Emitted before the terminal starts, so that onTerminalDone can find the refund order however
  // soon the terminal ends.
  if (shown) s.pendingRefundId = refund.dOrder.id;
  out(std::move(s));
  if (!shown) {
    // Nobody is left to refund it: it must not stay as an open refund.
    co_await withdraw(refund);
    co_return;
  }
  PaymentRequests::For target{refund, std::nullopt, NavigateTo::orderList};
  services_.terminal->handle(PaymentRequests::partRefund(std::move(target), *payment, event.paymentType.id,
                                                         PaymentTypeChoice{services_.cashId()}),
                             false);
}

// Decides by the stored order, not by the event, whether the refund went through.
QCoro::Task<> PartRefundBloc::onTerminalDone(Emit& out) {
  const std::optional<QString> pending = out.state().pendingRefundId;
  if (!pending) co_return;
  PartRefundState s = out.state();
  // Cleared before the read below pauses the handler, so a second event finds nothing pending and
  // does not withdraw twice.
  s.pendingRefundId.reset();
  out(std::move(s));
  const RemoteOrderRead read = co_await services_.getOrder->handle(*pending);
  // Nothing known about it: leave it rather than withdraw a finished refund.
  if (read.failed() || !read.order) co_return;
  // A closed order means that the refund was completed; one still open was given up at the
  // terminal.
  if (read.order->dOrder.closed == QStringLiteral("1")) co_return;
  co_await withdraw(*read.order);
}

// Marks the refund order deleted instead of removing it. Just the header is sent, with its other
// fields as they were read.
QCoro::Task<> PartRefundBloc::withdraw(AOrder refund) {
  UpdateOrderArgs args;
  DOrder header = refund.dOrder;
  header.mark_deleted = QStringLiteral("1");
  args.dOrder = header;
  std::exception_ptr error;
  std::optional<AOrder> updated;
  try {
    updated = co_await services_.updateOrder->handle(std::move(args));
  } catch (...) {
    error = std::current_exception();
  }
  // An exception from the update is logged and not passed on, so the state keeps showing the
  // result of the refund.
  if (error) co_await logError(error, "withdraw");
}
