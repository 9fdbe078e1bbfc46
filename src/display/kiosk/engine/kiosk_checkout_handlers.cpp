// The kiosk's checkout: the customer's selection priced on the terminal,
// with no server call, and the tip chosen on the tips screen.
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/terminal_provider.h"
#include "data/repositories/orders_repository.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/kiosk_logging.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/order_rows.h"
#include "domain/payment/payment_rows.h"
#include "domain/payment/terminal_data.h"
#include "domain/payment/terminal_result.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

// The payment road's failures show in the kiosk's own views: no error
// dialog over them.
const LogOptions kKioskQuietLog{.disableDialog = true};

// "Terminal: <provider>" under a card failure, in the guest's language.
QString terminalNamed(const QString& provider) {
  return AppLocalizations::instance().format(u"kioskTerminalNamed", {{QStringLiteral("name"), provider}});
}

// A selected line as the checkout prices it: a fresh line of the kiosk's
// first seat that keeps what the customer chose and drops every mark of the
// session (selection, shown modifiers, discounts, audit rows).
TOrder kioskCheckoutLine(const TOrder& line) {
  TOrder copy;
  copy.name = line.name;
  copy.itemid = line.itemid;
  copy.quantity = line.quantity;
  copy.price = line.price;
  copy.isOriginalPrice = line.isOriginalPrice;
  copy.priceAmount = line.priceAmount;
  copy.sum = line.sum;
  copy.servicepercent = line.servicepercent;
  copy.servicesum = line.servicesum;
  copy.discountpercent = line.discountpercent;
  copy.discountsum = line.discountsum;
  copy.print_priority = line.print_priority;
  copy.id = line.id;
  copy.idlink = line.idlink;
  copy.parentItemId = line.parentItemId;
  copy.printerid = line.printerid;
  copy.note = line.note;
  copy.dt = line.dt;
  copy.t_order_tax = line.t_order_tax;
  copy.picture = line.picture;
  copy.label = QStringLiteral("1");
  copy.unit_quantity = 1;
  // The price of one becomes the line's: quantity 2 at a salesum of 5 gives 10. The input must be
  // the customer's own selection, as a line already copied here would be multiplied again, to 20.
  copy.salesum = line.salesum * line.quantity;
  return copy;
}

}  // namespace

// Copies the selection and leaves it untouched, since a later checkout starts from the same lines.
// Modifiers stay nested under their line and are tied to it by parentid.
std::vector<TOrder> KioskMenuSelectedBloc::checkoutLines(const std::vector<TOrder>& selected) {
  std::vector<TOrder> lines;
  lines.reserve(selected.size());
  for (const TOrder& line : selected) {
    TOrder copy = kioskCheckoutLine(line);
    for (const TOrder& modifier : line.modifiers) {
      // A modifier taken off in the card stays in the line with nothing of
      // it: it is not sold.
      if (modifier.quantity <= 0 || modifier.unit_quantity <= 0) continue;
      TOrder chosen = kioskCheckoutLine(modifier);
      chosen.parentid = line.id;
      // A modifier without a modifierId of its own is known by its row id.
      chosen.modifierId = modifier.modifierId ? modifier.modifierId : std::optional<QString>(modifier.id);
      chosen.unit_quantity = modifier.unit_quantity;
      chosen.isgroup = modifier.isgroup;
      chosen.printerid = line.printerid;
      // Replaces the product kioskCheckoutLine made with the modifier's own quantity: a salesum of
      // 1 on a line of 3 gives 3.
      chosen.salesum = modifier.salesum * line.quantity;
      copy.modifiers.push_back(std::move(chosen));
    }
    lines.push_back(std::move(copy));
  }
  return lines;
}

// A missing tip counts as 0. An amount is taken as it stands, a percent is worked out on the given
// base: 15 on 40 gives 15 / 100 * 40 = 6.
double KioskMenuSelectedBloc::tipOf(std::optional<double> tip, bool isAmount, double subtotal) {
  const double given = tip.value_or(0);
  return isAmount ? given : given / 100 * subtotal;
}

// Routes by the event's type: counter and card payments have their own handlers with their own
// failure states, and what falls through is the checkout. That stores the selection, gathers tips
// and recommendations and leaves the pricing and the ready state to priceCheckout.
QCoro::Task<> KioskMenuSelectedBloc::onOrderSubmitted(const KioskOrderSubmittedEvent& event, Emit& out) {
  if (event.type == OrderSubmitType::payCash) {
    co_await payAtCounter(event, out);
    co_return;
  }
  if (event.type == OrderSubmitType::payCard) {
    co_await payByCard(event, out);
    co_return;
  }
  // A catch block cannot hold a co_await, so the exception is kept here and logged after the try
  // has ended. The payment handlers below have the same shape for the same reason.
  std::exception_ptr error;
  try {
    if (event.showProgress) out(KioskMenuInProgressState{});
    if (tips.empty()) {
      std::vector<STip> read = co_await s_.getLocalTips->handle();
      if (!out.isActive()) co_return;
      tips = std::move(read);
    }
    isOrderOpen = false;
    // Kept as the customer made it, before pricing: onTipSelected sends these lines again, while
    // the priced copies go into order.
    tOrders = event.tOrders;
    order = event.order;
    const std::vector<SItem> recommended =
        co_await recommendationsOf(QStringLiteral("0"), QStringLiteral("0"), out);
    if (!out.isActive()) co_return;
    co_await priceCheckout(event, recommended, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                      QStringLiteral("onOrderSubmitted -> try catch"));
  out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
}

// Prices the selection twice: a percent tip needs a subtotal, which the first pass finds, and the
// second pass takes the tip in for the totals and the fee. Both passes get the same lines by
// address. The tip and the fee also stay in members, because createPaymentOrder needs them later.
QCoro::Task<> KioskMenuSelectedBloc::priceCheckout(const KioskOrderSubmittedEvent& event,
                                                   std::vector<SItem> recommended, Emit& out) {
  std::vector<TOrder> lines = checkoutLines(tOrders);
  DOrder header = DOrder::empty();
  // Each pricing gets a new id, so choosing another tip makes a new header rather than changing
  // the earlier one.
  header.id = s_.newId();
  header.idautomated_point = s_.preference(QStringLiteral("apid")).value_or(QStringLiteral("0"));
  header.changeid = s_.preference(QStringLiteral("changeid")).value_or(QStringLiteral("1"));
  header.wpid = s_.preference(QStringLiteral("wpid")).value_or(QStringLiteral("0"));
  header.clientid = client ? client->id : QStringLiteral("1");
  header.discountid = QStringLiteral("0");
  header.employeeid = QStringLiteral("0");
  header.discountsum = 0;
  header.servicesum = 0;
  header.subtotal = 0;
  header.totalsum = 0;
  header.idlink.clear();
  header.objectid.clear();
  // The note the customer typed; the dining option and the contacts join it
  // only in the copy a payment sends.
  header.note = orderNote;
  header.order_type = DOrderType::kiosk;
  bool ok = false;
  const double service = (co_await s_.getLocalOrderService->handle(header.id)).toDouble(&ok);
  if (!out.isActive()) co_return;
  header.servicepercent = ok ? service : 0;

  const CalculateOrderModel first =
      co_await s_.orderMath->calc(header, OrderMath::CalcArgs{.tOrders = &lines});
  if (!out.isActive()) co_return;
  // The tip is priced on the base the tips screen shows and charges.
  const double tipBase = first.dOrder.subtotal + (tipsWithTaxes ? first.taxSum : 0);
  // With tipsWithTaxes, a subtotal of 40 and taxes of 3.20 give a base of 43.20, and a tip of 15
  // percent is 6.48; without it the tip is 6. A missing isTipAmount means percent.
  tipAmount = tipOf(event.tip, event.isTipAmount.value_or(false), tipBase);
  const CalculateOrderModel priced =
      co_await s_.orderMath->calc(header, OrderMath::CalcArgs{.tOrders = &lines, .tips = tipAmount});
  if (!out.isActive()) co_return;
  feesAmount = priced.paymentFeeSum;
  feesPercent = priced.paymentFeePercent;
  taxesAndFeesId = priced.dOrder.taxesandfeesid.value_or(QString());
  feesName = priced.feeSumTitle;

  AOrder checkout;
  checkout.dOrder = priced.dOrder;
  checkout.tOrders = lines;
  // This is the order a payment uses when its event brings none.
  order = checkout;
  KioskCheckoutScreenReadyState ready;
  ready.order = checkout;
  ready.tips = tips;
  ready.taxAmount = priced.taxSum;
  ready.serviceAmount = priced.lineFeesSum;
  ready.feesAmount = feesAmount;
  ready.feesName = feesName;
  ready.recommendedItems = std::move(recommended);
  ready.allItems = allItems ? allItems : std::make_shared<const std::vector<SItem>>();
  out(std::move(ready));
}

// Does no pricing itself: it posts a checkout event with the new tip and the kept selection, and
// the order is worked out anew from there. showProgress is off, so no progress state comes in
// between.
QCoro::Task<> KioskMenuSelectedBloc::onTipSelected(const KioskTipSelected& event, Emit&) {
  tipId = event.tipId;  // a typed tip has none
  KioskOrderSubmittedEvent checkout;
  checkout.tOrders = tOrders;
  checkout.type = OrderSubmitType::checkout;
  checkout.order = event.order;
  checkout.tip = std::max(0.0, event.tip);
  checkout.isTipAmount = event.isTipAmount;
  checkout.showProgress = false;
  post(std::move(checkout));
  co_return;
}

// Joins the customer's note, the dining option and the name, leaving orderNote as it was. A note
// of "No ice" and an option text of "To go" give "No ice; To go, " and then the name on a line of
// its own; with an empty note the text starts with the option.
QString KioskMenuSelectedBloc::paymentNote() const {
  QString note = orderNote;
  if (!note.isEmpty()) note += QStringLiteral("; ");
  note += AppLocalizations::instance().text(orderType == kiosk::OrderType::dineIn ? u"kioskMessagesDinein"
                                                                                  : u"kioskMessagesTogo");
  note += QStringLiteral(", ");
  // The note goes to the kitchen ticket and display, where the name serves
  // the pick-up call; the guest's phone and e-mail stay with their client
  // record. The receipt finds the name by this label, so it stays in English
  // whatever the kiosk's language.
  if (!customerName.isEmpty()) note += QStringLiteral("\nName: ") + customerName + QLatin1Char(' ');
  return note;
}

// Sends the priced order to be created, for both ways of paying. An empty result means that a
// failure state has already gone out or that the emitter is no longer active, so the callers
// simply stop. The steps lean on each other: the note and the print marks go in before pricing,
// the rows to send are taken after it, and the stop list is worked out on those rows.
QCoro::Task<std::optional<AOrder>> KioskMenuSelectedBloc::createPaymentOrder(
    const KioskOrderSubmittedEvent& event, Emit& out) {
  const bool byCard = event.type == OrderSubmitType::payCard;
  const QString where = byCard ? QStringLiteral("payCard") : QStringLiteral("payCash");
  const auto fail = [&](const QString& text) {
    if (byCard) {
      out(KioskPaymentFailureState{text});
    } else {
      out(KioskMenuFailureState{text});
    }
  };
  if (!order) {
    const QString text = AppLocalizations::instance().text(u"kioskSomethingWentWrong");
    co_await ExceptionUtils::logRuntime(
        QStringLiteral("Something went wrong"), QString(), QStringLiteral("KioskMenuSelectedBloc"),
        QStringLiteral("onOrderSubmitted -> %1 -> else").arg(where), kKioskQuietLog);
    fail(text);
    co_return std::nullopt;
  }
  // The note is built afresh from the customer's own note: a checkout seen
  // twice or a second attempt never adds the option or the contacts again.
  order->dOrder.note = paymentNote();
  // The same setting makes payAtCounter print the kitchen ticket once the order exists, so the
  // lines are sent as printed already. The hook may be unset, hence the first test.
  if (!byCard && s_.printKitchenBeforePay && s_.printKitchenBeforePay()) {
    for (TOrder& line : order->tOrders) {
      line.print_priority = -2;
      line.printed = 1;
    }
  }
  // Modifiers are nested in the order but sent as rows of their own behind the lines, still tied
  // to them by parentid: two lines with three and one modifiers make six rows.
  std::vector<TOrder> modifiers;
  for (const TOrder& line : order->tOrders)
    modifiers.insert(modifiers.end(), line.modifiers.begin(), line.modifiers.end());
  std::vector<TOrder> sent = order->tOrders;
  const CalculateOrderModel priced = co_await s_.orderMath->calc(
      order->dOrder, OrderMath::CalcArgs{.tOrders = &order->tOrders, .tips = tipAmount});
  if (!out.isActive()) co_return std::nullopt;
  order->dOrder = priced.dOrder;
  sent = order->tOrders;
  sent.insert(sent.end(), modifiers.begin(), modifiers.end());
  std::vector<SStopList> stopRows;
  if (s_.stopList) stopRows = co_await s_.stopList->onUpdateStopList(sent);
  if (!out.isActive()) co_return std::nullopt;

  AddOrderArgs args;
  args.tOrders = sent;
  args.dOrder = order->dOrder;
  args.stopList = std::move(stopRows);
  std::vector<TOrderTax> fees;
  // The fee's figures are those priceCheckout kept. Without a fee the list starts empty, and
  // mergeTaxesOnFees is still called on it.
  if (feesAmount > 0) {
    TOrderTax fee;
    fee.id = s_.newId();
    fee.d_order_id = order->dOrder.id;
    fee.t_order_id = QStringLiteral("0");
    fee.tax_id = taxesAndFeesId;
    fee.included = QStringLiteral("0");
    fee.mark_deleted = QStringLiteral("0");
    fee.fee_amount = feesAmount;
    fee.fee_percent = feesPercent;
    fee.dt = QStringLiteral("now()");
    fees.push_back(std::move(fee));
  }
  // The tax charged on a line's fee is the order's own row: the lines' rows
  // hold only the taxes on their prices.
  OrderRows::mergeTaxesOnFees(priced, fees);
  args.taxes = std::move(fees);
  RTableDetail audit;
  audit.id = s_.newId();
  audit.table_name = QStringLiteral("d_order");
  audit.table_row_id = order->dOrder.id;
  audit.key_name = QStringLiteral("kiosk_order_type");
  audit.key_value = order->dOrder.note;
  audit.mark_deleted = QStringLiteral("0");
  args.changePriceCauseData = std::vector<Json>{audit.toJson()};
  const Outcome<AOrder> created = co_await s_.createRemoteOrder->handle(std::move(args));
  if (!out.isActive()) co_return std::nullopt;
  // The sold quantities are known to the back office now, or were not sold:
  // either way the stop list is read again.
  co_await s_.syncTable->handle(QStringLiteral("s_stop_list"));
  if (!out.isActive()) co_return std::nullopt;
  if (created.failure) {
    // A timeout is told by its text and shown as a lost connection without a log entry; another
    // failure is logged and shown in its own words.
    if (*created.failure == OrdersRepository::timeoutText()) {
      out(KioskPaymentFailureState{AppLocalizations::instance().text(u"kioskNoConnection")});
    } else {
      co_await ExceptionUtils::logRuntime(
          *created.failure, QString(), QStringLiteral("KioskMenuSelectedBloc"),
          QStringLiteral("onOrderSubmitted -> %1 -> fold").arg(where), kKioskQuietLog);
      out(KioskMenuFailureState{*created.failure});
    }
    co_return std::nullopt;
  }
  if (!created.value) {
    co_await ExceptionUtils::logRuntime(
        QStringLiteral("Order is not created"), QString(), QStringLiteral("KioskMenuSelectedBloc"),
        QStringLiteral("onOrderSubmitted -> %1 -> fold").arg(where), kKioskQuietLog);
    out(KioskPaymentFailureState{AppLocalizations::instance().text(u"kioskOrderNotCreated")});
    co_return std::nullopt;
  }
  // networkRequestType records how far the order has come, and a retry or a move to the counter
  // chooses by it what is left: addOrder once created, terminal once the card is charged,
  // updateOrder once the paid order is stored, createOrderOut once finishStoredOrder is through. A
  // stage must be set after its step has succeeded; set too early, it would make a retry skip that
  // step.
  networkRequestType = NetworkRequestType::addOrder;
  co_return created.value;
}

// Creates the order without charging a card, prints its kitchen ticket when that is due before
// payment, and reports it as submitted.
QCoro::Task<> KioskMenuSelectedBloc::payAtCounter(const KioskOrderSubmittedEvent& event, Emit& out) {
  std::exception_ptr error;
  try {
    if (event.showProgress) out(KioskMenuInProgressState{});
    isOrderOpen = false;
    tOrders = event.tOrders;
    if (event.order) order = event.order;
    const std::optional<AOrder> created = co_await createPaymentOrder(event, out);
    if (!created || !out.isActive()) co_return;
    if (s_.printKitchenBeforePay && s_.printKitchenBeforePay() && s_.printKitchenTicket)
      co_await s_.printKitchenTicket(created->dOrder.id);
    if (!out.isActive()) co_return;
    // The selection is let go at the end, so an order that could not be created or printed leaves
    // it in place.
    tOrders.clear();
    out(KioskOrderSubmittedState{*created, OrderSubmitType::payCash, false});
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                      QStringLiteral("onOrderSubmitted -> payCash -> catch"), kKioskQuietLog);
  out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
}

// Works in two parts with a failure state for each. Until the order exists an exception shows as a
// plain payment failure; from then on it is a card failure that carries the order and the tip,
// which a retry needs to go on from there.
QCoro::Task<> KioskMenuSelectedBloc::payByCard(const KioskOrderSubmittedEvent& event, Emit& out) {
  const double tip = event.tip.value_or(0);
  std::optional<AOrder> created;
  std::exception_ptr error;
  try {
    if (event.showProgress) out(KioskMenuInProgressState{});
    isOrderOpen = false;
    tOrders = event.tOrders;
    if (event.order) order = event.order;
    created = co_await createPaymentOrder(event, out);
    // The charge works on the created order, so the selection can go before the card is asked for.
    if (created && out.isActive()) tOrders.clear();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                        QStringLiteral("onOrderSubmitted -> payCard -> catch"),
                                        kKioskQuietLog);
    out(KioskPaymentFailureState{ExceptionUtils::operatorText(error)});
    co_return;
  }
  if (!created || !out.isActive()) co_return;
  try {
    co_await chargeCard(*created, tip, event.paymentDevice, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                      QStringLiteral("onOrderSubmitted -> try catch"), kKioskQuietLog);
  out(KioskPaymentFailureByCardState{ExceptionUtils::operatorText(error), *created, tip});
}

// Charges a created order and, once approved, has the sale stored. The order is taken by value,
// since pricing works on its lines and the copy is moved on to the storing. An exception leaves
// through payByCard or onTryAgainPayOrder, which show it as a card failure. isRetry changes just
// how a declined charge is logged and worded.
QCoro::Task<> KioskMenuSelectedBloc::chargeCard(AOrder created, double tip,
                                                std::optional<SPaymentDevice> device, Emit& out,
                                                bool isRetry) {
  const CalculateOrderModel priced = co_await s_.orderMath->calc(
      created.dOrder, OrderMath::CalcArgs{.tOrders = &created.tOrders, .tips = tipAmount});
  if (!out.isActive()) co_return;
  const QString slipId = s_.preference(QStringLiteral("slipid")).value_or(QStringLiteral("1"));
  // A device from the event wins; otherwise the first one found for the price type is taken, and
  // with none found the data goes on without a device.
  if (!device && s_.getPaymentDevices) {
    const std::optional<SPaymentDevices> devices =
        co_await s_.getPaymentDevices->getDeviceByPriceTypeId(slipId);
    if (devices && !devices->list.empty()) device = devices->list.front();
  }
  if (!out.isActive()) co_return;
  TerminalData data(device, TransactionType::sale);
  data.cardType = CardType::credit;
  data.order = created;
  data.subTotal = created.dOrder.subtotal;
  // The terminal gets order and tip as one sum: 43.20 and 6.00 make 49.20. The sale row below
  // keeps the two apart, as amount and tip.
  data.mainAmt = created.dOrder.totalsum + tip;
  data.tipAmt = tip;
  data.taxAmt = priced.taxSum;
  data.svcAmt = priced.paymentFeeSum + priced.lineFeesSum;
  data.svcLabel = feesName;
  data.isBatchOpened = false;
  if (!s_.terminals) throw std::runtime_error("no card terminals in this build");
  terminal = s_.terminals(data);
  // A second owner keeps the operation alive through the wait, even if the member is given another
  // one meanwhile.
  std::shared_ptr<TerminalOperation> running = terminal;
  out(KioskWaitingForPaymentState{created, running});
  const TerminalResult result = co_await running->send();
  if (!out.isActive()) co_return;
  const QString provider = ParseToString::toName(result.provider);
  if (result.result != TransactionResult::success) {
    const QString message = result.errorMessage.value_or(result.error);
    if (isRetry) {
      // The retry view has named the terminal already.
      co_await ExceptionUtils::logRuntime(message, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                          QStringLiteral("onTryAgainPayOrder -> else"), kKioskQuietLog);
      out(KioskPaymentFailureByCardState{message, created, tip});
      co_return;
    }
    out(KioskPaymentFailureByCardState{message + QLatin1Char('\n') + terminalNamed(provider), created, tip});
    co_return;
  }
  // The card is charged from here on. The stage is set before any later step can fail, so that a
  // retry goes to the storing and not to a second sale.
  networkRequestType = NetworkRequestType::terminal;
  SaleRowArgs sale;
  sale.id = s_.newId();
  sale.pricetypeid = slipId;
  sale.amount = created.dOrder.totalsum;
  sale.tip = tip;
  sale.tipId = tipId;
  sale.paymentData = result.data;
  sale.deviceId = device ? device->id : QString();
  auto row = PaymentRows::recordSale(created, sale, DecimalExtension::configuredDigits());
  // The fiscal step is optional and stands between the charge and the storing, so that its result
  // can be stored along with the sale.
  if (s_.fiscal) {
    const FiscalResult fiscal =
        co_await s_.fiscal(TFiscalOperation::sale, created, result.data, created.dOrder.totalsum);
    if (!out.isActive()) co_return;
    if (!fiscal.succeeded()) {
      // The card is charged: the payment must not be lost. The order is
      // stored with the terminal's data and the fiscal refusal is shown; a
      // retry at this stage stores and pushes without a second sale.
      order = created;
      const std::optional<AOrder> stored = co_await updatePaidOrder(created, row);
      if (!out.isActive()) co_return;
      if (stored) order = *stored;
      out(KioskPaymentFailureByCardState{fiscal.text, stored.value_or(created), tip});
      co_return;
    }
    // Must come before storePaidOrder, to which both the order and the row are moved.
    PaymentRows::takeFiscal(created, row, fiscal);
  }
  co_await storePaidOrder(std::move(created), std::move(row), tip, provider, out);
}

// Sends the order with just this payment row, not with the rows the order may already carry. An
// empty result means that it was not stored; what to show is left to the callers.
QCoro::Task<std::optional<AOrder>> KioskMenuSelectedBloc::updatePaidOrder(const AOrder& paid,
                                                                          TOrderPriceType row) {
  UpdateOrderArgs args;
  args.dOrder = paid.dOrder;
  args.tOrderPriceTypes = std::vector<TOrderPriceType>{std::move(row)};
  args.tOrders = paid.tOrders;
  co_return co_await s_.updateRemoteOrder->handle(std::move(args));
}

// Stores a paid order and goes on to finishStoredOrder. It is reached after an approved sale and
// again from repayOrder when the storing is still due, so nothing here may charge the card.
QCoro::Task<> KioskMenuSelectedBloc::storePaidOrder(AOrder paid, TOrderPriceType row, double tip,
                                                    QString provider, Emit& out) {
  // The row is copied, not moved, as its id is needed for the success state below.
  const std::optional<AOrder> stored = co_await updatePaidOrder(paid, row);
  if (!out.isActive()) co_return;
  if (!stored) {
    co_await ExceptionUtils::logRuntime(QStringLiteral("Payment error!\nTerminal: ") + provider, QString(),
                                        QStringLiteral("KioskMenuSelectedBloc"),
                                        QStringLiteral("onOrderSubmitted -> else"), kKioskQuietLog);
    out(KioskPaymentFailureByCardState{
        AppLocalizations::instance().text(u"kioskPaymentError") + QLatin1Char('\n') + terminalNamed(provider),
        paid, tip});
    co_return;
  }
  // Set before the push and the print: if one of them fails, a retry takes up finishStoredOrder
  // and does not store again.
  networkRequestType = NetworkRequestType::updateOrder;
  co_await finishStoredOrder(*stored, row.id.value_or(QString()), tip, out);
}

// Does what follows the storing: pushes the order to its channel if there is one, prints the
// kitchen ticket, then reports success. A refused push returns before the print, so the retry
// starts with the push and no ticket is out yet.
QCoro::Task<> KioskMenuSelectedBloc::finishStoredOrder(AOrder stored, QString paymentId, double tip,
                                                       Emit& out) {
  const QString channel = s_.orderOutId ? s_.orderOutId() : QString();
  if (!channel.isEmpty() && s_.createOrderForOrderout) {
    const std::optional<RemoteException> refused =
        co_await s_.createOrderForOrderout->create(stored, std::nullopt, true);
    if (!out.isActive()) co_return;
    if (refused) {
      const QString text = QStringLiteral("Remote Exception: ") + refused->message() +
                           QStringLiteral(". HTTP: ") + refused->http();
      co_await ExceptionUtils::logRuntime(text, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                          QStringLiteral("onOrderSubmitted -> else"), kKioskQuietLog);
      out(KioskPaymentFailureByCardState{text, stored, tip});
      co_return;
    }
  }
  if (s_.printKitchenTicket) co_await s_.printKitchenTicket(stored.dOrder.id);
  if (!out.isActive()) co_return;
  // The ticket is out: no later attempt on this order prints it again.
  networkRequestType = NetworkRequestType::createOrderOut;
  out(KioskOrderPaymentSuccessState{std::move(stored), std::move(paymentId)});
}

namespace {

// The card sale an order already carries: the row an approved terminal
// left on it.
const TOrderPriceType* kioskCardSaleOf(const AOrder& order) {
  // Searched from the back, so the latest sale is found: of the rows sale, other, sale it is the
  // third. The pointer leads into the order's own list and holds only while that list is
  // unchanged; null means no sale.
  for (auto it = order.tOrderPriceTypes.rbegin(); it != order.tOrderPriceTypes.rend(); ++it) {
    if (it->operation_type == PriceTypeOperation::sale) return &*it;
  }
  return nullptr;
}

}  // namespace

QCoro::Task<> KioskMenuSelectedBloc::onTryAgainPayOrder(const RepayOrder& event, Emit& out) {
  std::exception_ptr error;
  try {
    co_await repayOrder(event, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                      QStringLiteral("onTryAgainPayOrder -> try catch"), kKioskQuietLog);
  out(KioskPaymentFailureByCardState{ExceptionUtils::operatorText(error), event.order, event.tip});
}

// Takes up a failed card payment at the stage networkRequestType names, so that finished steps are
// not done twice. The stages initial and addOrder lead to a charge; the others mean that the card
// was charged already.
QCoro::Task<> KioskMenuSelectedBloc::repayOrder(const RepayOrder& event, Emit& out) {
  switch (networkRequestType) {
    case NetworkRequestType::updateOrder:
      // The paid order is stored; only what follows the storing is left.
      out(KioskWaitingForPaymentState{event.order, terminal});
      co_await finishStoredOrder(event.order, QString(), event.tip, out);
      co_return;
    case NetworkRequestType::createOrderOut:
      // Stored, pushed and printed: nothing is left to do again.
      out(KioskWaitingForPaymentState{event.order, terminal});
      out(KioskOrderPaymentSuccessState{event.order, QString()});
      co_return;
    case NetworkRequestType::terminal: {
      // The card is charged already: the order is stored with the sale it
      // carries, never sold a second time.
      out(KioskWaitingForPaymentState{event.order, terminal});
      const TOrderPriceType* sale = kioskCardSaleOf(event.order);
      // Without a sale row there is no payment to store, and a new charge could take the money
      // twice, so the attempt ends here.
      if (!sale) {
        const QString text = AppLocalizations::instance().text(u"kioskPaymentError");
        co_await ExceptionUtils::logRuntime(QStringLiteral("Payment error!"), QString(),
                                            QStringLiteral("KioskMenuSelectedBloc"),
                                            QStringLiteral("onTryAgainPayOrder -> else"), kKioskQuietLog);
        out(KioskPaymentFailureByCardState{text, event.order, event.tip});
        co_return;
      }
      AOrder paid = event.order;
      TOrderPriceType row = *sale;
      paid.tOrderPriceTypes.clear();
      const AppTerminalTypeProvider provider =
          event.paymentDevice ? event.paymentDevice->provider.value_or(AppTerminalTypeProvider::none)
                              : AppTerminalTypeProvider::none;
      co_await storePaidOrder(std::move(paid), std::move(row), event.tip, ParseToString::toName(provider),
                              out);
      co_return;
    }
    case NetworkRequestType::initial:
    case NetworkRequestType::addOrder:
      break;
  }
  co_await chargeCard(event.order, event.tip, event.paymentDevice, out, true);
}

// Moves an order from a card payment to the counter. One whose payment is stored is reported as it
// is; otherwise the order is updated first, and a sale it carries sends it down the paid path
// instead.
QCoro::Task<> KioskMenuSelectedBloc::onPayAtCounter(const PayAtCounter& event, Emit& out) {
  std::exception_ptr error;
  try {
    out(KioskMenuInProgressState{});
    if (networkRequestType == NetworkRequestType::updateOrder ||
        networkRequestType == NetworkRequestType::createOrderOut) {
      out(KioskOrderSubmittedState{event.order, OrderSubmitType::payCard, true});
      co_return;
    }
    // A card charged before the storing failed has paid this order: storing
    // it now records that payment, and the customer owes nothing at the
    // counter.
    const TOrderPriceType* sale =
        networkRequestType == NetworkRequestType::terminal ? kioskCardSaleOf(event.order) : nullptr;
    UpdateOrderArgs args;
    args.dOrder = event.order.dOrder;
    args.tOrderPriceTypes = event.order.tOrderPriceTypes;
    args.tOrders = event.order.tOrders;
    // send is used here rather than handle, because its outcome also holds the failure's text,
    // which is shown below.
    const Outcome<AOrder> outcome = co_await s_.updateRemoteOrder->send(std::move(args));
    const std::optional<AOrder>& stored = outcome.value;
    if (!out.isActive()) co_return;
    if (!stored) {
      co_await ExceptionUtils::logRuntime(QStringLiteral("Order is not updated!"), QString(),
                                          QStringLiteral("KioskMenuSelectedBloc"),
                                          QStringLiteral("onPayAtCounter -> fold"), kKioskQuietLog);
      // Which server gave no answer and why, or the server's words.
      const QString why = outcome.failure.value_or(QString()).trimmed();
      out(KioskMenuFailureState{why.isEmpty() ? AppLocalizations::instance().text(u"kioskOrderNotUpdated") : why});
      co_return;
    }
    tOrders.clear();
    // Paid by card already: the stage moves on before the push and the print, and success is
    // reported with the sale's id. Without a sale the order is reported as submitted.
    if (sale) {
      networkRequestType = NetworkRequestType::updateOrder;
      co_await finishStoredOrder(*stored, sale->id.value_or(QString()), 0, out);
      co_return;
    }
    out(KioskOrderSubmittedState{*stored, OrderSubmitType::payCard, true});
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                      QStringLiteral("onPayAtCounter"), kKioskQuietLog);
  out(KioskPaymentFailureState{ExceptionUtils::operatorText(error)});
}
