/*
 * Sorts the paired till's socket messages and turns their JSON details into typed values for the
 * customer display. dispatch() picks one reader for a message; the matching function then checks
 * the shape of the details and returns nothing when a needed part is missing, so a caller gets a
 * complete value or none. orderInfo() and cardPayment() work instead from an order that is already
 * loaded. The functions share no state.
 */
#include "display/customer_screen/customer_screen_messages.h"

#include "core/money/decimal_extension.h"
#include "data/sources/socket/mes_socket.h"
#include "domain/checkout/checkout_rows.h"
#include "domain/order/calculate_order_model.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/payment/payment_requests.h"

namespace CustomerScreenMessages {

Dispatch dispatch(const MesSocket& message, const QString& pairedPos) {
  Dispatch d;
  // Set before the sender is compared, so a pairing update counts from any workplace. The three
  // results rest on three different statuses, so one message sets at most one of them.
  d.checkPairing = message.status == QLatin1String("customer_screen_update");
  if (message.wpid != pairedPos) return d;
  d.answerOpened = message.status == QLatin1String("customer_screen_work_status") &&
                   message.holds(QStringLiteral("check_status"));
  if (!message.holds(QStringLiteral("customer_screen")) ||
      message.status != QLatin1String("for_customer_screen"))
    return d;
  // The first tag that matches wins, so the order of this table matters. "payment_failed" stands
  // first and maps to none: a message that holds both it and "order_pay_card" starts no payment.
  const struct {
    const char* tag;
    Reader reader;
  } tagged[] = {{"payment_failed", Reader::none},
                {"order_pay_card", Reader::payByCard},
                {"update_order_info", Reader::orderInfo},
                {"order_select_receipt", Reader::chooseReceipt},
                {"reset", Reader::welcome},
                {"customer_screen_receipt_selected", Reader::welcome},
                {"main_screen_payment_failed", Reader::welcome}};
  for (const auto& [tag, reader] : tagged) {
    if (message.holds(QString::fromLatin1(tag))) {
      d.reader = reader;
      return d;
    }
  }
  // A message for the display with none of these tags carries the totals.
  d.reader = Reader::totals;
  return d;
}

double amount(const Json& value) {
  if (value.is_number()) return value.get<double>();
  bool ok = false;
  // Amounts may arrive as text: " 12.50 " reads as 12.5, and "abc" reads as 0.
  const double number = json::textForm(value).trimmed().toDouble(&ok);
  return ok ? number : 0;
}

std::optional<Totals> readTotals(const Json& details) {
  if (!details.is_object()) return std::nullopt;
  const auto orders = details.find("orders");
  const auto taxes = details.find("includedTaxes");
  const auto fees = details.find("includedFees");
  // The shape is checked in full before anything is read, because [] on a constant JSON object
  // needs the key to exist.
  if (orders == details.end() || !orders->is_array() || taxes == details.end() || !taxes->is_object() ||
      fees == details.end() || !fees->is_object())
    return std::nullopt;
  for (const char* key : {"discountSum", "totalCashSum", "totalCardSum", "subtotal"}) {
    if (!details.contains(key)) return std::nullopt;
  }
  Totals totals;
  for (const Json& line : *orders) totals.lines.push_back(TOrder::fromJson(line));
  totals.totalCash = amount(details["totalCashSum"]);
  totals.totalCard = amount(details["totalCardSum"]);
  totals.discountAmount = amount(details["discountSum"]);
  totals.subtotal = amount(details["subtotal"]);
  // Each entry is one named tax, and its name is dropped: values of "1.20" and 0.3 add up to 1.5.
  // Fees are summed likewise.
  for (auto it = taxes->begin(); it != taxes->end(); ++it) totals.taxAmount += amount(it.value());
  for (auto it = fees->begin(); it != fees->end(); ++it) totals.feeAmount += amount(it.value());
  return totals;
}

// The order is taken by value so that it lives in the coroutine across the await. The math object
// is a reference and must outlive the task.
QCoro::Task<OrderInfo> orderInfo(AOrder order, OrderMath& math) {
  std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
  OrderMath::CalcArgs args;
  args.tOrders = &lines;
  args.calcCashDiscount = true;
  args.applyCashDiscount = true;
  args.autogratuityDetails = CheckoutRows::live(order.rTableDetails, CheckoutRows::kAutoGratuityChange);
  // The calculation works on this copy of the header, and the totals below are read from it, so
  // the order keeps its own header.
  DOrder header = order.dOrder;
  const CalculateOrderModel calculated = co_await math.calc(header, args);
  OrderInfo info;
  info.totals.lines = order.tOrders;
  info.totals.totalCash = header.totalsum;
  info.totals.totalCard = header.totalsum;
  for (const auto& [label, value] : calculated.includedTaxes) info.totals.taxAmount += value;
  for (const auto& [label, value] : calculated.includedFees) info.totals.feeAmount += value;
  info.totals.discountAmount = header.discountsum;
  info.totals.subtotal = header.subtotal;
  // A payment without a sum counts as 0. With a recalculated total of 40 and payments of 15 and no
  // sum, 15 is paid and 25 is due.
  for (const TOrderPriceType& payment : order.tOrderPriceTypes) info.alreadyPaid += payment.sum.value_or(0);
  info.dueAmount = header.totalsum - info.alreadyPaid;
  co_return info;
}

std::optional<QString> orderReference(const Json& details) {
  if (!details.is_object()) return std::nullopt;
  const Json id = details.value("aOrderReferenceId", Json());
  if (!id.is_string()) return std::nullopt;
  return json::qs(id.get<std::string>());
}

TerminalPaymentInfo cardPayment(const AOrder& order, const QString& insertedAmount,
                                const QString& cardTypeId) {
  // With a total of 50 and 20 already paid, 30 is due; an inserted amount of 10 is then a share of
  // the bill, not its full payment.
  double paid = 0;
  for (const TOrderPriceType& payment : order.tOrderPriceTypes) paid += payment.sum.value_or(0);
  const double due = DecimalExtension::correct(order.dOrder.totalsum - paid);
  PaymentRequests::For target{order, std::nullopt, NavigateTo::customerScreen};
  return PaymentRequests::card(std::move(target), cardTypeId, amount(json::utf8(insertedAmount)), due);
}

std::optional<std::pair<QString, QString>> cardPaymentRequest(const Json& details) {
  const std::optional<QString> id = orderReference(details);
  if (!id || !details.contains("insertedAmountToPay")) return std::nullopt;
  return std::pair{*id, json::textForm(details["insertedAmountToPay"])};
}

std::optional<ReceiptChoice> receiptChoice(const Json& details) {
  const std::optional<QString> id = orderReference(details);
  if (!id || !details.contains("label")) return std::nullopt;
  const Json& label = details["label"];
  // A missing flag becomes null here and fails the boolean test below, so it is refused, not read
  // as false. value() needs an object, which orderReference() has already made sure of.
  const Json isCash = details.value("isCash", Json());
  const Json last = details.value("last", Json());
  if (!(label.is_string() || label.is_null()) || !isCash.is_boolean() || !last.is_boolean())
    return std::nullopt;
  ReceiptChoice choice;
  choice.orderId = *id;
  if (label.is_string()) choice.label = json::qs(label.get<std::string>());
  choice.isCash = isCash.get<bool>();
  choice.last = last.get<bool>();
  return choice;
}

QString backgroundOf(const std::optional<QString>& pinScreenOptions) {
  if (!pinScreenOptions) return QString();
  // Text that does not parse gives null, which ends as an empty url like a missing key.
  const Json options = json::parseOrNull(*pinScreenOptions);
  const Json url = options.is_object() ? options.value("image_url", Json()) : Json();
  if (!url.is_string()) return QString();
  const QString text = json::qs(url.get<std::string>());
  return text == QLatin1String("no_image") ? QString() : text;
}

QString lineLabel(const TOrder& line) {
  return json::doubleText(line.quantity) + QStringLiteral("* ") + line.name;
}

bool isModifier(const TOrder& line) {
  // A line of its own has the parent id "0"; another value marks a modifier.
  return line.parentid != QLatin1String("0");
}

}  // namespace CustomerScreenMessages
