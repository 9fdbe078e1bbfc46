#include "hardware/printing/receipts/payment_receipt_data.h"

#include <QUrl>

#include <cmath>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/checkout/split_checks.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/split_figures.h"
#include "hardware/printing/receipts/payment_data_parse.h"
#include "hardware/printing/receipts/receipt_rate_text.h"

namespace {

enum class Kind { wholeOrder, split, seat };

double r(double amount) { return DecimalExtension::correct(amount); }

QString moneyPaymentReceiptData(double amount) {
  return DecimalExtension::correctWithMark(amount);
}

// Empty for a zero or negative amount, so the template leaves its row out.
QString printerPrice(double amount) {
  const QString plain = DecimalExtension::correctWithString(amount);
  if (amount < 0 || plain.isEmpty() || plain.toDouble() == 0) return QString();
  return moneyPaymentReceiptData(amount);
}

double numberOf(const QString& text) { return json::toDouble(text.trimmed(), 0); }

Json textOrNull(const std::optional<QString>& text) { return text ? Json(json::utf8(*text)) : Json(); }

// The receipt speaks one language: the operation of the printed payment.
QString operationText(PriceTypeOperation operation) {
  AppLocalizations& l10n = AppLocalizations::instance();
  switch (operation) {
    case PriceTypeOperation::refund: return l10n.text(u"printingPaymentReceiptOperationRefund");
    case PriceTypeOperation::voidOperation: return l10n.text(u"printingPaymentReceiptOperationVoid");
    case PriceTypeOperation::sale: break;
  }
  return l10n.text(u"printingPaymentReceiptOperationSale");
}

// The card terminal's rows in the receipt's language: the labels that are
// words and the operation the terminal names; card numbers, codes and the
// other answered values stay as the terminal gave them.
Json terminalBlockInLanguage(const Json& block) {
  struct Word {
    const char* asGiven;
    const char16_t* key;
  };
  static const Word labels[] = {
      {"Operation", u"printingPaymentReceiptTerminalOperation"},
      {"operation", u"printingPaymentReceiptTerminalOperationLower"},
      {"CardHolder", u"printingPaymentReceiptTerminalCardHolder"},
      {"Pan", u"printingPaymentReceiptTerminalPan"},
      {"cardType", u"printingPaymentReceiptTerminalCardType"},
      {"AuthCode", u"printingPaymentReceiptTerminalAuthCode"},
      {"Reference number", u"printingPaymentReceiptTerminalReferenceNumber"},
  };
  // Compared without case; a capital the terminal gave is kept.
  static const Word operations[] = {
      {"auth", u"printingPaymentReceiptTerminalAuth"},
      {"sale", u"printingPaymentReceiptTerminalSale"},
      {"payment", u"printingPaymentReceiptTerminalPayment"},
      {"refund", u"printingPaymentReceiptTerminalRefund"},
      {"void", u"printingPaymentReceiptTerminalVoid"},
      {"adjust tip", u"printingPaymentReceiptTerminalAdjustTip"},
      {"close batch", u"printingPaymentReceiptTerminalCloseBatch"},
  };
  if (!block.is_object()) return block;
  AppLocalizations& l10n = AppLocalizations::instance();
  Json out = Json::object();
  for (auto row = block.begin(); row != block.end(); ++row) {
    std::string label = row.key();
    Json value = row.value();
    bool isOperation = false;
    for (const Word& word : labels) {
      if (label != word.asGiven) continue;
      isOperation = label == "Operation" || label == "operation";
      label = json::utf8(l10n.text(word.key));
      break;
    }
    if (isOperation && value.is_string()) {
      const QString given = QString::fromStdString(value.get<std::string>());
      for (const Word& word : operations) {
        if (given.compare(QLatin1String(word.asGiven), Qt::CaseInsensitive) != 0) continue;
        QString said = l10n.text(word.key);
        if (!given.isEmpty() && given.front().isUpper() && !said.isEmpty()) said.front() = said.front().toUpper();
        value = json::utf8(said);
        break;
      }
    }
    out[label] = std::move(value);
  }
  return out;
}

}  // namespace

QString PaymentReceiptData::paymentTypeName(const QString& id) const {
  for (const STypesPayment& type : typesOfPayment) {
    if (type.id == id) return type.name;
  }
  return QString();
}

std::optional<PaymentSplitData> PaymentReceiptData::splitData() const {
  if (payment && payment->label && !payment->label->isEmpty()) {
    const std::optional<SplitLabel> label = SplitCheck::encodeLabel(payment->label);
    if (!label) return std::nullopt;
    const int colon = label->payment.indexOf(QLatin1Char(':'));
    if (colon < 0) throw std::invalid_argument("split payment without amount");
    PaymentSplitData d;
    d.paymentLabel = QStringLiteral("Check ") + label->currentNumber + QStringLiteral(" of ") + label->maxNumber;
    d.splitType = label->splitType;
    d.currentNumber = label->currentNumber;
    d.payment = numberOf(label->payment.mid(colon + 1));
    d.partially = numberOf(label->partially);
    d.remaining = r(numberOf(label->remaining));
    d.subtotal = numberOf(label->subtotal);
    return d;
  }
  if (payment && payment->label) return std::nullopt;
  const bool splitOrder = std::any_of(order.rTableDetails.begin(), order.rTableDetails.end(), [](const RTableDetail& d) {
    return d.key_name == QLatin1String("split_order_by_seats") || d.key_name == QLatin1String("split_order_by_count");
  });
  if (!splitOrder || !splitCheck) return std::nullopt;
  PaymentSplitData d;
  d.paymentLabel = splitCheck->name;
  d.splitType = splitCheck->splitType;
  d.currentNumber = NewOrderCheckoutBlocInterface::extractCurrentNumber(splitCheck->name);
  d.payment = splitCheck->cardTotal;
  d.cashPayment = splitCheck->cashTotal;
  d.partially = splitCheck->paid;
  d.remaining = splitCheck->remaining;
  d.subtotal = splitCheck->subtotal;
  return d;
}

Json PaymentReceiptData::getTipsSuggestions(double base, bool isPayment) const {
  Json rows = Json::array();
  for (STip tip : tips) {
    if (isPayment && tip.percent < 0) {
      tip.totalSum = QStringLiteral("______");
      Json row = tip.toJsonForPrint(base);
      row["sum"] = "______";
      rows.push_back(row);
      continue;
    }
    if (!isPayment && tip.percent <= 0) continue;
    const double amount = DecimalExtension::percentOf(base, tip.percent);
    tip.totalSum = DecimalExtension::correctWithString(amount);
    rows.push_back(tip.toJsonForPrint(base));
  }
  return rows;
}

QCoro::Task<Json> PaymentReceiptData::toJson() {
  AppLocalizations& l10n = AppLocalizations::instance();
  DOrder& header = order.dOrder;
  const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
  const IcuDateFormat dateFormat(context.dateFormat);
  const IcuDateFormat timeFormat(context.timeFormat.isEmpty() ? QStringLiteral("hh:mm a") : context.timeFormat);

  // Order totals, rewriting the header.
  std::optional<RTableDetail> autogratuity;
  for (const RTableDetail& d : order.rTableDetails) {
    if (d.key_name == QLatin1String("change_autogratuity_tax") && d.mark_deleted == QLatin1String("0")) {
      autogratuity = d;
      break;
    }
  }
  // A check the operator put lines on holds those lines, whatever their
  // seats: its paper lists and works out them.
  if (splitCheck && !splitCheck->checkOfLine.empty()) {
    NewOrderCheckoutBlocInterface::labelByCheckOfLine(order.tOrders, splitCheck->checkOfLine);
    for (TOrder& line : order.tOrders)
      NewOrderCheckoutBlocInterface::labelByCheckOfLine(line.modifiers, splitCheck->checkOfLine);
  }
  SplitShares::noteCashDiscountsGiven(order, header);
  OrderCalcArgs totalsArgs;
  totalsArgs.tOrders = &order.tOrders;
  totalsArgs.autogratuityDetails = autogratuity;
  const CalculateOrderModel totals = co_await orderMath->calc(header, totalsArgs);
  const double orderTotal = header.totalsum;

  const std::optional<PaymentSplitData> split = splitData();

  // Cash totals on a copy.
  double discountRowsSum = 0;
  for (const TOrderDiscounts& d : order.tOrderDiscounts) {
    if (d.discount_id == QLatin1String("-1") && d.mark_deleted == QLatin1String("0"))
      discountRowsSum = r(discountRowsSum + r(d.discount_amount));
  }
  double cashPaid = 0;
  for (const TOrderPriceType& p : order.tOrderPriceTypes) {
    if (p.pricetypeid.value_or(QString()) == context.cashPaymentTypeId) cashPaid = r(cashPaid + p.sum.value_or(0));
  }
  DOrder cashHeader = DOrder::copy(header);
  std::vector<TOrder> lineCopies;
  for (const TOrder& line : order.tOrders) lineCopies.push_back(TOrder::copy(line));
  std::vector<TOrder> nested = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(lineCopies);
  OrderCalcArgs cashArgs;
  cashArgs.tOrders = &nested;
  cashArgs.calcCashDiscount = true;
  cashArgs.applyCashDiscount = true;
  cashArgs.cashDiscountPaid = discountRowsSum;
  if (cashPaid > 0) cashArgs.cashFromClient = cashPaid;
  cashArgs.autogratuityDetails = autogratuity;
  const CalculateOrderModel cash = co_await orderMath->calc(cashHeader, cashArgs);
  const double cashTotal = cashHeader.totalsum;
  const double cashDiscount = cashHeader.cashDiscountSum;
  const double fee = cash.paymentFeeSum;
  const double feeCashShare = cash.paymentFeeCashShare;

  // Common figures.
  const bool hasPayment = payment.has_value();
  const double paymentSum = hasPayment ? payment->sum.value_or(0) : 0;
  const bool sameTendered = !hasPayment || (!payment->sum_client && !payment->sum) ||
                            r(payment->sum_client.value_or(0)) == r(paymentSum);
  const double tendered = sameTendered ? 0 : payment->sum_client.value_or(0);
  const bool negativePayment = hasPayment && paymentSum < 0;
  double allTendered = 0;
  double allPaid = 0;
  double allTips = 0;
  for (const TOrderPriceType& p : order.tOrderPriceTypes) {
    allTendered += p.sum_client.value_or(0);
    allPaid += p.sum.value_or(0);
    allTips = r(allTips + p.tip_amount.value_or(0));
  }
  // The payment just made may not be among the order's rows yet.
  const bool paymentListed =
      hasPayment && std::any_of(order.tOrderPriceTypes.begin(), order.tOrderPriceTypes.end(),
                                [&](const TOrderPriceType& p) { return p.id == payment->id; });
  if (hasPayment && !paymentListed && !split) {
    allPaid += paymentSum;
    allTips = r(allTips + payment->tip_amount.value_or(0));
  }
  double checkDiscountRows = 0;
  double paymentDiscountFee = 0;
  if (split) {
    for (const TOrderDiscounts& d : order.tOrderDiscounts) {
      if (d.discount_id == QLatin1String("-1") && d.mark_deleted == QLatin1String("0") &&
          d.comment == split->paymentLabel)
        checkDiscountRows = r(checkDiscountRows + d.discount_amount);
    }
    const QString discountId = hasPayment ? payment->discount_id.value_or(QString()) : QString();
    for (const TOrderTax& t : order.tOrderTaxes) {
      if (!discountId.isEmpty() && t.id == discountId) paymentDiscountFee += t.fee_amount;
    }
  }

  // Figures by kind.
  const Kind kind = !split                                    ? Kind::wholeOrder
                    : split->splitType == QLatin1String("Seat")  ? Kind::seat
                    : split->splitType == QLatin1String("Split") ? Kind::split
                                                                 : Kind::wholeOrder;
  // A check carries its share of each of the order's figures, the last
  // check what the others leave, so that the checks add up to the order.
  const int checks = split ? NewOrderCheckoutBlocInterface::extractMaxNumber(split->paymentLabel) : 0;
  const int checkNumber = split ? split->currentNumber.toInt() : 0;
  // The cash discount this payment took: its own discount row. A paper
  // prints a cash discount only where a payment took it, and only once.
  double ownCash = 0;
  if (hasPayment && payment->discount_id) {
    for (const TOrderDiscounts& d : order.tOrderDiscounts) {
      if (d.id == *payment->discount_id && d.discount_id == QLatin1String("-1") &&
          d.mark_deleted == QLatin1String("0"))
        ownCash = r(ownCash + d.discount_amount);
    }
  }
  // The paper of a check printed for no one payment carries what all of
  // its payments took.
  const double checkCash = hasPayment ? ownCash : checkDiscountRows;
  // A check has its figures as the checkout made them: by seats its seat's,
  // an equal check an equal share of each.
  std::optional<CheckFigures> checkFigures;
  std::optional<std::map<QString, double>> cashPriced;
  if (kind == Kind::seat) {
    DOrder seatHeader = DOrder::copy(header);
    // The order's own amount discount: what the header holds beyond the cash
    // discounts, never below nothing.
    seatHeader.discountamount = std::max(0.0, r(header.discountamount - discountRowsSum));
    seatHeader.cashDiscountGiven = 0;
    OrderCalcArgs seatArgs;
    seatArgs.autogratuityDetails = autogratuity;
    const std::vector<CheckFigures> all =
        co_await SplitShares::seatChecks(*orderMath, seatHeader, order.tOrders, checks, seatArgs);
    if (checkNumber >= 1 && checkNumber <= static_cast<int>(all.size())) checkFigures = all[checkNumber - 1];
    // Checks of lines keep the figures the checkout gave them.
    if (splitCheck && !splitCheck->checkOfLine.empty() && splitCheck->figures) checkFigures = splitCheck->figures;
    if (checkFigures && checkCash > 0) {
      // Paid in cash, the seat's prices are the cash prices: those its lines
      // are stored at when the cash discounts its checks took lie on their
      // own lines, else the seat's part of the order at the cash price.
      OrderCalcArgs cashSeatArgs = seatArgs;
      DOrder cashSeatHeader = DOrder::copy(header);
      if (header.cashDiscountsOnLines.empty()) {
        cashSeatHeader = seatHeader;
        cashSeatArgs.calcCashDiscount = true;
        cashSeatArgs.applyCashDiscount = true;
      }
      const std::vector<CheckFigures> cashSeats =
          co_await SplitShares::seatChecks(*orderMath, cashSeatHeader, order.tOrders, checks, cashSeatArgs);
      if (checkNumber <= static_cast<int>(cashSeats.size())) cashPriced = cashSeats[checkNumber - 1].taxes;
    }
  } else if (kind == Kind::split) {
    // Equal checks share the order's own figures, before any cash discount
    // a payment took: its taxes as well, which the stored discount lowered.
    DOrder shared = DOrder::copy(header);
    shared.discountamount = std::max(0.0, r(header.discountamount - discountRowsSum));
    shared.cashDiscountGiven = 0;
    std::vector<TOrder> sharedLines;
    for (const TOrder& line : order.tOrders) sharedLines.push_back(TOrder::copy(line));
    OrderCalcArgs sharedArgs;
    sharedArgs.tOrders = &sharedLines;
    sharedArgs.autogratuityDetails = autogratuity;
    const CalculateOrderModel own = co_await orderMath->calc(shared, sharedArgs);
    checkFigures = SplitShares::equalCheck(shared, own.includedTaxes, own.includedFees, checkNumber, checks);
    // Paid in cash, the check is its share of the order at the cash price.
    if (checkCash > 0)
      cashPriced =
          SplitShares::equalCheck(cashHeader, cash.includedTaxes, cash.includedFees, checkNumber, checks)
              .taxes;
  }
  // A check paid in cash holds the tax of what was paid: the taxes its
  // prices hold are those of its cash price. The added ones stay as the
  // check's figures have them, so that its paper adds up as printed.
  if (checkFigures && cashPriced) {
    for (auto& [label, amount] : checkFigures->taxes) {
      if (!SplitShares::isIncludedLabel(label)) continue;
      const auto found = cashPriced->find(label);
      amount = found != cashPriced->end() ? found->second : 0;
    }
  }
  const std::vector<double> weights = SplitShares::equalWeights(checks);
  auto shareOfCheck = [&](double amount) {
    return kind == Kind::wholeOrder ? amount : SplitShares::shareOf(amount, weights, checkNumber);
  };
  // The order's paper counts every payment's tip, as its total paid does.
  const double tip = kind == Kind::wholeOrder ? allTips : hasPayment ? payment->tip_amount.value_or(0) : 0;
  const bool pricesDiffer = split && r(split->payment) != r(split->cashPayment);
  const bool cashRules = cashDiscount > 0 || fee != 0;
  double total = orderTotal, cardTotal = 0, cashTotalShown = 0, change = 0, discount = 0, cashDiscountShown = 0;
  double paid = 0, remaining = 0, tipBase = 0, checkBase = 0;
  if (kind == Kind::wholeOrder) {
    cardTotal = cashRules ? r(orderTotal + discountRowsSum) : 0;
    cashTotalShown = cashDiscount > 0 ? cashTotal : fee != 0 ? cashTotal - fee + feeCashShare : 0;
    change = cashRules ? r(allTendered - cashTotal) : r(allTendered - allPaid);
    // The order's own discounts; the cash discounts its payments took are
    // their own line. A guest check shows what paying cash would save.
    discount = r(header.discountsum - discountRowsSum);
    cashDiscountShown = discountRowsSum != 0 ? discountRowsSum : hasPayment ? 0 : cashDiscount;
    paid = allPaid;
    remaining = total - allPaid - feeCashShare;
    // What a cash payment leaves is what cash still owes, as the checkout
    // works it out and shows it: the cash discount the rest will take is
    // not owed.
    const bool paidInCash = hasPayment && payment->pricetypeid.value_or(QString()) == context.cashPaymentTypeId;
    if (paidInCash && (cashDiscount > 0 || discountRowsSum > 0) && r(remaining) > 0) {
      AOrder counted = order;
      if (!paymentListed) counted.tOrderPriceTypes.push_back(*payment);
      const CheckoutFunctions::Owed owed =
          co_await CheckoutFunctions::owed(*orderMath, std::move(counted), context.cashPaymentTypeId, autogratuity);
      remaining = owed.cash;
    }
    tipBase = hasPayment ? paymentSum : orderTotal;
    checkBase = total;
  } else {
    // A check's figures are its share of the order's, fixed when the check
    // was made; what its payments took in cash discount comes off them.
    const double figuresTotal = checkFigures ? checkFigures->total : r(split->payment + split->partially);
    total = r(figuresTotal - checkCash);
    cardTotal = pricesDiffer ? figuresTotal : 0;
    cashTotalShown = pricesDiffer ? r(split->cashPayment + split->partially) : 0;
    double checkTendered = tendered;
    if (kind == Kind::seat) {
      checkTendered = 0;
      for (const TOrderPriceType& p : order.tOrderPriceTypes) {
        const std::optional<SplitLabel> label = SplitCheck::encodeLabel(p.label);
        if (label && label->currentNumber == split->currentNumber) checkTendered += p.sum_client.value_or(0);
      }
    }
    change = r(checkTendered - total);
    discount = checkFigures ? checkFigures->discount : shareOfCheck(r(header.discountsum - discountRowsSum));
    cashDiscountShown = checkCash;
    paid = r(paymentSum + split->partially);
    remaining = std::max(0.0, r(figuresTotal + paymentDiscountFee - checkDiscountRows - paid));
    // A cash part leaves what cash still owes on the check, as its checkout
    // shows it: the rest of the check's cash discount is not owed.
    const bool paidInCash = hasPayment && payment->pricetypeid.value_or(QString()) == context.cashPaymentTypeId;
    if (paidInCash && splitCheck && splitCheck->priceDifference > 0 && remaining > 0) {
      remaining = std::max(0.0, r(remaining - std::max(0.0, r(splitCheck->priceDifference - checkDiscountRows))));
    }
    tipBase = hasPayment ? paymentSum : total;
    checkBase = figuresTotal;
  }
  if (hasPayment) change = r(payment->sum_client.value_or(0) - paymentSum);

  const bool isFullyPaid = paid != 0 && tip != 0;
  const bool isRemaining = paid > 0 && r(remaining) > 0;
  const double totalPaid = paid > 0 ? paid + tip : 0;
  const double serviceShown = checkFigures ? checkFigures->service : shareOfCheck(header.servicesum);

  // Listed taxes and fees: the added ones make the total, the included ones
  // are shown as included, being part of the prices already.
  struct Listed {
    QString label;
    double amount = 0;
    bool included = false;
    bool fee = false;
  };
  std::vector<Listed> listed;
  auto put = [&](const QString& label, double amount, bool fee) {
    const QString shown = OrderMath::shownLabel(label);
    for (Listed& entry : listed) {
      if (entry.label == shown) {
        entry.amount = amount;
        entry.fee = fee;
        return;
      }
    }
    listed.push_back(Listed{shown, amount, SplitShares::isIncludedLabel(label), fee});
  };
  const double checkAmount = !split ? 0
                             : splitCheck
                                 ? r(splitCheck->cashTotal + splitCheck->priceDifference + splitCheck->paid)
                                 : r(split->payment + split->partially);
  // The paper speaks the interface language, "Included: " as well.
  for (const auto& [name, amount] : checkFigures ? checkFigures->taxes : totals.includedTaxes)
    put(name, checkFigures ? amount : shareOfCheck(amount), false);
  for (const auto& [name, amount] : checkFigures ? checkFigures->fees : totals.includedFees)
    put(name, checkFigures ? amount : shareOfCheck(amount), true);
  if (fee != 0) {
    const QString feeName =
        cashHeader.feeSumTitle.value_or(QString()) + QLatin1Char(' ') + receiptRateText(cash.paymentFeePercent);
    put(feeName, kind == Kind::seat && checkFigures ? checkFigures->orderCharges : shareOfCheck(fee), true);
  }
  Json includedTaxes = Json::object();
  Json addedTaxes = Json::object();
  double added = 0;
  // The added rows print under the fee caption only where one is a fee.
  bool addedFee = false;
  for (const Listed& entry : listed) {
    if (!entry.included) added = r(added + entry.amount);
    if (r(entry.amount) <= 0) continue;
    if (!entry.included && entry.fee) addedFee = true;
    (entry.included ? includedTaxes : addedTaxes)[json::utf8(entry.label)] =
        json::utf8(moneyPaymentReceiptData(entry.amount));
  }
  // The order's subtotal is the engine's; a check's is what its total leaves
  // once its discount is given back and its added taxes and fees taken off,
  // so that the paper adds up as printed.
  if (kind == Kind::seat && fee != 0) checkBase = checkAmount;
  const double subtotal =
      kind == Kind::wholeOrder ? header.subtotal : r(checkBase + discount - serviceShown - added);

  // Cash discount line.
  double svc = 0;
  const QString feeTaxId = header.taxesandfeesid.value_or(QString());
  for (const TOrderTax& t : order.tOrderTaxes) {
    if (t.mark_deleted != QLatin1String("1") && !feeTaxId.isEmpty() && t.tax_id == feeTaxId && t.fee_amount < 0)
      svc += t.fee_amount;
  }
  svc = r(svc);

  // Second currency.
  std::optional<QString> secondTotal;
  if (context.secondCurrency) {
    const Json setting = json::parseOrNull(*context.secondCurrency);
    const QString symbol = setting.is_object() && setting.contains("symbol") ? json::text(setting, "symbol") : QString();
    const double ratio = setting.is_object() && setting.contains("ratio") ? json::toDouble(json::text(setting, "ratio")) : 0;
    const double amount = ratio * total;
    if (!symbol.isEmpty() && symbol != QLatin1String("null") && r(amount) > 0)
      secondTotal = DecimalExtension::correctWithMark(amount, symbol);
  }

  // Payment-data blocks.
  Json terminalBlock = Json::object();
  Json fiscalBlock = Json::object();
  std::optional<QString> qrData;
  if (!order.tOrderPriceTypes.empty() && hasPayment && payment->payment_data && !payment->payment_data->isEmpty()) {
    const Json data = Json::parse(json::utf8(*payment->payment_data));
    terminalBlock = terminalBlockInLanguage(PaymentDataParse::toJsonTerminal(data, negativePayment));
    const Json fiscal = data.is_object() && data.contains("fiscal") ? data["fiscal"] : Json();
    fiscalBlock = PaymentDataParse::toJsonFiscal(fiscal);
    qrData = PaymentDataParse::getQrData(fiscal);
  }

  // Flags of the tip and signature blocks.
  const bool isCashPayment = hasPayment && salesPoint && salesPoint->cashid == payment->pricetypeid.value_or(QString());
  bool tipsSuggestions = orderSettings.printTipsSuggestion;
  if (hasPayment) {
    bool presetAllows = true;
    const QString presetId = payment->tipRecord();
    if (context.tipById && presetId != QLatin1String("0")) {
      const std::optional<STip> preset = co_await context.tipById(presetId);
      presetAllows = !preset || preset->percent != 0;
    }
    tipsSuggestions = totalPaid != 0 && tip == 0 && !isKiosk && !isCashPayment && !negativePayment && !isBill &&
                      orderSettings.printTipsSuggestion && presetAllows;
  }
  const bool signature = !order.tOrderPriceTypes.empty() && !isKiosk && !isCashPayment && !negativePayment &&
                         !isBill && orderSettings.tipAsk && orderSettings.tipAskSignature;

  // Texts.
  const QString operation =
      hasPayment ? operationText(payment->operation_type.value_or(PriceTypeOperation::sale))
                       .replace(QLatin1Char('|'), QLatin1Char(' '))
                 : QString();
  QString noteOrder;
  if (context.lines.printNotes || header.order_type == DOrderType::delivery ||
      header.order_type == DOrderType::pickUp)
    noteOrder = QString(header.note).replace(QStringLiteral("; "), QStringLiteral("\n"));

  const bool sharesLines = kind != Kind::wholeOrder && checkNumber >= 1 && checkNumber <= checks;
  std::vector<TOrder> shared;
  if (split || splitCheck) {
    for (const TOrder& line : order.tOrders) {
      if (line.label == QLatin1String("center")) shared.push_back(TOrder::copy(line));
    }
    if (context.lines.groupItems) shared = groupingItems(shared);
  }
  std::vector<TOrder> own = localItems(order.tOrders, split);
  if (context.lines.groupItems) own = groupingItems(own);
  // A check of a split by seats carries its share of each shared line, and
  // an equal check its share of every line, as its check shows them: its
  // lines then add up to its subtotal.
  if (sharesLines) {
    removeRefusedItems(shared);
    if (kind == Kind::split) removeRefusedItems(own);
    // The rows add up to the subtotal the paper prints, the check's own.
    if (kind == Kind::seat) {
      double ownLines = 0;
      for (const TOrder& line : own) {
        if (line.quantity == 0) continue;
        ownLines = r(ownLines + line.sum);
        for (const TOrder& modifier : line.modifiers) ownLines = r(ownLines + modifier.sum);
      }
      SplitShares::shareLines({&shared}, checkNumber, checks, r(subtotal - ownLines));
    }
    if (kind == Kind::split) SplitShares::shareLines({&shared, &own}, checkNumber, checks, subtotal);
  }
  const ItemRows centerRows = split || splitCheck ? itemRows(shared) : ItemRows{Json::array(), Json::array(), {}};
  const ItemRows ownRows = itemRows(own);
  const Json& centerItems = centerRows.listed;
  const Json& items = ownRows.listed;

  QDateTime created = QDateTime::fromString(header.creationdt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!created.isValid()) created = QDateTime::fromString(header.creationdt, Qt::ISODate);
  if (!created.isValid()) created = now;

  QString customer;
  if (client && !(salesPoint && client->id == salesPoint->cashclientid)) customer = client->name;
  QString logo;
  if (salesPoint && !salesPoint->logo_image_url.isEmpty())
    logo = QUrl(salesPoint->logo_image_url).path().section(QLatin1Char('/'), -1);

  // The order's paper lists every payment that makes up its total paid; a
  // check's lists the payment it is printed for.
  std::vector<TOrderPriceType> paymentRows;
  if (kind == Kind::wholeOrder && !isBill && listsOrderPayments) paymentRows = order.tOrderPriceTypes;
  if (kind != Kind::wholeOrder && !isBill) {
    // Every payment the check took, the one printed for among them.
    for (const TOrderPriceType& p : order.tOrderPriceTypes) {
      const std::optional<SplitLabel> label = SplitCheck::encodeLabel(p.label);
      if (label && label->currentNumber == split->currentNumber && (!hasPayment || p.id != payment->id))
        paymentRows.push_back(p);
    }
  }
  if (hasPayment && (kind != Kind::wholeOrder || !paymentListed)) paymentRows.push_back(*payment);
  Json paymentItem = Json::array();
  for (const TOrderPriceType& row : paymentRows) {
    Json item{{"name", json::utf8(paymentTypeName(row.pricetypeid.value_or(QStringLiteral("0"))))}};
    if (row.sum) item["sum"] = json::utf8(moneyPaymentReceiptData(*row.sum));
    paymentItem.push_back(item);
  }

  Json c = Json::object();
  c["logoFileName"] = json::utf8(logo);
  c["companyName"] = json::utf8(salesPoint && !salesPoint->nameForPrint.isEmpty()
                                    ? salesPoint->nameForPrint
                                    : l10n.text(u"printingPaymentReceiptNoName"));
  c["phone"] = salesPoint ? Json(json::utf8(salesPoint->phone)) : Json();
  c["address"] = json::utf8(context.address);
  c["note"] = json::utf8(operation);
  c["noteOrder"] = json::utf8(noteOrder);
  c["orderId"] = json::utf8(l10n.text(isBill ? u"printingPaymentReceiptInvoice" : u"printingPaymentReceiptOrder") +
                            QLatin1Char(' ') + header.idout.value_or(QStringLiteral("No idout")));
  c["paymentLabel"] = split ? Json(json::utf8(split->paymentLabel)) : Json();
  c["employee"] = textOrNull(context.employeeName);
  c["orderType"] = json::utf8(context.orderTypeName ? context.orderTypeName(header.order_type) : QString());
  c["customer"] = json::utf8(customer);
  c["customerAddress"] = json::utf8(order.dOrderDelivery ? order.dOrderDelivery->adress.value_or(QString()) : QString());
  c["customerPhone"] = json::utf8(order.dOrderDelivery ? order.dOrderDelivery->tel.value_or(QString()) : QString());
  c["tableName"] = textOrNull(tableName);
  c["createdDate"] = json::utf8(dateFormat.format(created));
  c["createdTime"] = json::utf8(timeFormat.format(created));
  c["tendedSum"] = json::utf8(moneyPaymentReceiptData(tendered));
  c["showTendedSum"] = tendered > 0;
  c["changeSum"] = json::utf8(printerPrice(change));
  c["showChangeSum"] = change > 0 && !negativePayment;
  c["items"] = items;
  c["isBill"] = isBill;
  c["svc"] = json::utf8(moneyPaymentReceiptData(svc));
  c["showsvc"] = svc != 0;
  c["feeSum"] = json::utf8(printerPrice(0));
  c["subtotal"] = json::utf8(moneyPaymentReceiptData(subtotal));
  c["showDiscountSum"] = discount > 0;
  // Printed as what it takes off, so that the column adds up to the total.
  c["discountSum"] = json::utf8(QStringLiteral("-") + moneyPaymentReceiptData(discount));
  // Printed as what it takes off, as the discount is.
  c["cashDiscountSum"] =
      json::utf8(cashDiscountShown > 0 ? QStringLiteral("-") + printerPrice(cashDiscountShown) : QString());
  c["showCashDiscount"] = cashDiscountShown > 0;
  c["serviceSum"] = json::utf8(printerPrice(serviceShown));
  c["showTaxExempt"] = std::any_of(order.rTableDetails.begin(), order.rTableDetails.end(), [](const RTableDetail& d) {
    return d.key_name == QLatin1String("tax_exempt") && d.mark_deleted == QLatin1String("0") && !d.key_value.isEmpty();
  });
  c["isCopy"] = isCopy;
  c["showSubtotal"] = true;
  c["totalSum"] = r(total) > 0 ? Json(json::utf8(moneyPaymentReceiptData(total))) : Json();
  c["totalSumSecondCurrency"] = textOrNull(secondTotal);
  c["totalSumCard"] =
      r(cardTotal) > 0 && isBill ? Json(json::utf8(moneyPaymentReceiptData(cardTotal))) : Json();
  c["totalSumCash"] =
      r(cashTotalShown) > 0 && isBill ? Json(json::utf8(moneyPaymentReceiptData(cashTotalShown))) : Json();
  c["taxSum"] = 0;
  c["isFullyPaid"] = isFullyPaid;
  c["fullyPaid"] = json::utf8(moneyPaymentReceiptData(paid));
  c["isRemainingBalance"] = isRemaining;
  c["remainingBalance"] = json::utf8(moneyPaymentReceiptData(remaining));
  c["totalPaid"] = json::utf8(moneyPaymentReceiptData(totalPaid));
  c["includedTaxSum"] = 0;
  c["notIncludedTaxSum"] = 0;
  c["isTotalPaid"] = totalPaid != 0;
  c["isTaxes"] = !header.includedTaxes.empty();
  c["isIncludedTaxes"] = !includedTaxes.empty();
  c["includedTaxes"] = includedTaxes;
  c["isNotIncludedTaxes"] = !addedTaxes.empty();
  c["notIncludedTaxes"] = addedTaxes;
  c["paymentItem"] = paymentItem;
  c["tipsSum"] = json::utf8(moneyPaymentReceiptData(tip));
  c["showTipsSum"] = tip > 0;
  c["isCenterItems"] = !centerItems.empty();
  c["centerItems"] = centerItems;
  c["tipsSuggestions"] = getTipsSuggestions(tipBase, hasPayment);
  c["isTipsSuggestions"] = tipsSuggestions;
  c["isSignature"] = signature;
  c["showPaidSum"] = order.tOrderPriceTypes.size() >= 2;
  const bool cashFromPayment = !order.tOrderPriceTypes.empty() && hasPayment && payment->sum;
  c["totalCash"] = json::utf8(cashFromPayment ? printerPrice(*payment->sum) : QString());
  c["isPaymentDataTerminal"] = !terminalBlock.empty();
  c["paymentDataTerminal"] = terminalBlock;
  c["isPaymentDataFiscal"] = !fiscalBlock.empty();
  c["paymentDataFiscal"] = fiscalBlock;
  c["isFiscal"] = qrData.has_value();
  c["qrData"] = textOrNull(qrData);
  c["qrImage"] = qrData && context.qrImage ? Json(json::utf8(context.qrImage(*qrData))) : Json();
  c["lastBuild"] = json::utf8(context.lastBuild);
  c["printedDate"] = json::utf8(dateFormat.format(now));
  c["printedTime"] = json::utf8(timeFormat.format(now));

  const bool check = kind != Kind::wholeOrder;
  QString discountTitle = l10n.text(u"printingPaymentReceiptDiscountTitle");
  // The caption names the order's own discount, whose rate follows it; a
  // line's reason is printed at its line. Without an order discount the
  // first line's reason names it.
  const TOrderDiscounts* named = nullptr;
  for (const TOrderDiscounts& d : order.tOrderDiscounts) {
    if (d.mark_deleted == QLatin1String("1") || d.discount_id == QLatin1String("-1")) continue;
    const bool ofOrder = d.t_order_id.isEmpty() || d.t_order_id == QLatin1String("0");
    if (ofOrder) {
      named = &d;
      break;
    }
    if (!named) named = &d;
  }
  const bool namedOfOrder = named && (named->t_order_id.isEmpty() || named->t_order_id == QLatin1String("0"));
  QString orderDiscountTitle = discountTitle;
  if (namedOfOrder && !named->comment.trimmed().isEmpty())
    orderDiscountTitle += QLatin1Char(' ') + named->comment.trimmed();
  if (named && !named->comment.trimmed().isEmpty()) discountTitle += QLatin1Char(' ') + named->comment.trimmed();
  if (header.discountpercent != 0) {
    discountTitle += QLatin1Char(' ') + receiptRateText(header.discountpercent);
    orderDiscountTitle += QLatin1Char(' ') + receiptRateText(header.discountpercent);
  }
  // Under the subtotal each discount once: every line's with its reason,
  // then the order's own, together the discount the paper takes off, while
  // the rows above the subtotal are the lines at their prices. A check's
  // shares of the lines' discounts can round apart from its discount: the
  // order's row, or without one the last line's, carries the cent.
  // Without a split the order's own rows hold its shared lines as well.
  std::vector<LineDiscountRow> discountRows = split ? centerRows.discounts : std::vector<LineDiscountRow>{};
  discountRows.insert(discountRows.end(), ownRows.discounts.begin(), ownRows.discounts.end());
  if (discount > 0) {
    double ofLines = 0;
    for (const LineDiscountRow& row : discountRows) ofLines = r(ofLines + row.amount);
    const double rest = r(discount - ofLines);
    const bool ofOrder = namedOfOrder || header.discountpercent != 0 || r(header.discountamount - discountRowsSum) > 0;
    if (rest != 0 && !discountRows.empty() && (!ofOrder || rest < 0)) {
      discountRows.back().amount = r(discountRows.back().amount + rest);
    } else if (rest > 0) {
      discountRows.push_back(LineDiscountRow{discountRows.empty() ? discountTitle : orderDiscountTitle, rest});
    }
  } else {
    discountRows.clear();
  }
  Json discountLines = Json::array();
  for (const LineDiscountRow& row : discountRows) {
    if (r(row.amount) == 0) continue;
    const QString amount = moneyPaymentReceiptData(row.amount);
    discountLines.push_back(Json{{"title", json::utf8(row.title)},
                                 {"value", json::utf8(row.amount > 0 ? QStringLiteral("-") + amount : amount)}});
  }
  // The rows of the built-in papers; a venue's own template that reads
  // "items" and "discountSum" keeps its lines' discounts among the items and
  // the one discount row.
  c["itemLines"] = ownRows.items;
  c["centerItemLines"] = centerRows.items;
  c["discountRows"] = discountLines;
  c["isDiscountRows"] = !discountLines.empty();

  Json l = Json::object();
  auto text = [&](const char16_t* key) { return json::utf8(l10n.text(key)); };
  l["employee"] = text(u"printingPaymentReceiptEmployee");
  l["orderType"] = text(u"printingPaymentReceiptOrderType");
  l["customer"] = text(u"printingPaymentReceiptCustomer");
  l["customerAddress"] = text(u"printingPaymentReceiptCustomerAddress");
  l["customerPhone"] = text(u"printingPaymentReceiptCustomerPhone");
  l["dateTitle"] = text(u"printingPaymentReceiptDate");
  l["table"] = text(u"printingPaymentReceiptTable");
  l["changeTitle"] = text(u"printingPaymentReceiptChange");
  l["tendedTitle"] = text(u"printingPaymentReceiptTended");
  l["recieptTitle"] = text(u"printingPaymentReceiptTitle");
  l["createdDateTitle"] = text(u"printingPaymentReceiptCreatedDate");
  l["createdTimeTitle"] = text(u"printingPaymentReceiptCreatedTime");
  l["printedDateTitle"] = text(u"printingPaymentReceiptPrintedDate");
  l["printedTimeTitle"] = text(u"printingPaymentReceiptPrintedTime");
  l["itemsOrdered"] = text(u"printingPaymentReceiptItemsOrdered");
  l["itemsAmount"] = text(u"printingPaymentReceiptItemsAmount");
  l["itemsSum"] = text(u"printingPaymentReceiptItemsSum");
  l["sharedItems"] = text(u"printingPaymentReceiptSharedItems");
  l["totalSumTitle"] = text(check ? u"printingPaymentReceiptSplitTotal" : u"printingPaymentReceiptTotalSumTitle");
  l["totalSumCardTitle"] = text(u"printingPaymentReceiptTotalSumCardTitle");
  l["svcDiscountName"] = text(u"orderOrderCheckoutScreenAmountCashDiscount");
  l["totalSumCashTitle"] = text(u"printingPaymentReceiptTotalSumCashTitle");
  l["totalPaidTitle"] = text(u"printingPaymentReceiptTotalPaidTitle");
  l["remainingBalanceTitle"] = text(u"printingPaymentReceiptRemainingBalance");
  l["fullyPaidTitle"] = text(u"printingPaymentReceiptFullyPaidTitle");
  l["subtotalTitle"] = text(check ? u"printingPaymentReceiptSplitSubtotal" : u"printingPaymentReceiptSubtotalTitle");
  l["discountSumTitle"] = json::utf8(discountTitle);
  // An order that names its cash discount keeps the name; the default is
  // the word of the receipt's language.
  l["cashDiscountSumTitle"] = header.cashDiscountSumTitle == DOrder().cashDiscountSumTitle
                                  ? text(u"printingPaymentReceiptCashDiscountTitle")
                                  : json::utf8(header.cashDiscountSumTitle);
  l["gratuityTitle"] = text(u"printingPaymentReceiptGratuityTitle");
  l["taxExemptTitle"] = text(u"printingPaymentReceiptTaxExemptTitle");
  l["taxExemptApplied"] = text(u"printingPaymentReceiptTaxExemptApplied");
  l["taxTitle"] = text(u"printingPaymentReceiptTaxTitle");
  l["copyTitle"] = isCopy ? text(u"printingPaymentReceiptIsCopy") : std::string();
  l["includedTaxesTitle"] = text(u"printingPaymentReceiptIncludedTaxesTitle");
  l["addedTaxesTitle"] = addedFee ? Json(text(u"printingPaymentReceiptAddedTaxesTitle")) : Json(std::string());
  l["paymentDataTitle"] = text(u"printingPaymentReceiptIsPaymentDataInfo");
  l["tipsTitle"] = text(u"printingPaymentReceiptTipsTitle");
  l["tipsName"] = text(u"printingPaymentReceiptTipsName");
  l["tipsSumName"] = text(u"printingPaymentReceiptTipsSumName");
  l["signature"] = signature ? std::string("signature captured") : text(u"printingPaymentReceiptSignature");
  l["is_signature"] = hasPayment;
  l["totalCashTitle"] = text(u"printingPaymentReceiptTotalCashTitle");
  l["svcTitle"] = text(u"printingPaymentReceiptSvcTitle");
  l["feeSumTitle"] = json::utf8(header.feeSumTitle.value_or(QStringLiteral("fee")));
  l["license"] = "Velmar365";
  co_return Json{{"content", c}, {"labels", l}};
}
