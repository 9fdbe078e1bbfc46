#pragma once

#include <gtest/gtest.h>

#include "core/money/decimal_extension.h"
#include "data/models/order_utils.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/payment_runner.h"
#include "domain/payment/terminal_fixture.h"
#include "hardware/printing/receipts/payment_receipt_data.h"

inline double cents(double amount) {
  return DecimalExtension::correct(amount);
}

// The order of the dual-pricing walk: three dishes for two guests at their
// card prices, one of them with a line discount, VAT of 10 % included in
// every price and a city tax of 8 % added to the soup; the checkout then
// gives the order a discount of 10 %. The order is worked out by the engine
// and stored as the order screen stores it, the split and the payments go
// through the checkout and the terminal payment flow, and every figure a
// screen or paper shows is compared with the others and with what is paid.
class SplitMoneyTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_nds_type", "t_tax_relations", "s_payment_devices"}) {
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
    }
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "DELETE FROM c_base_config WHERE key_name IN ('cash_discount_percent', 'increase_price_percent', "
        "'checkout.taxesandfees')")));
    localTaxType("sm-vat", "VAT", 10, "0", "1");
    localTaxType("sm-city", "City tax", 8, "0");
    localTaxType("sm-svc", "Service fee", 5, "1");
    peers.scriptProviders();
    terminal = std::make_shared<TerminalBloc>(peers.services());
    runner = std::make_unique<TerminalPaymentRunner>(terminal);
  }

  void TearDown() override {
    runner.reset();
    terminal.reset();
    OrderUtils::setPriceIncreaseFactor(1);
    CheckoutTest::TearDown();
  }

  void setting(const char* key, const QString& value) { localSetting(key, value, pref("apid"), pref("wpid")); }

  static TOrderTax taxOf(const TOrder& line, const char* typeId, double percent, const char* included) {
    TOrderTax t;
    t.id = line.id + QLatin1Char('-') + QLatin1String(typeId);
    t.d_order_id = line.orderid;
    t.t_order_id = line.id;
    t.tax_id = QLatin1String(typeId);
    t.tax_percent = percent;
    t.included = QLatin1String(included);
    t.mark_deleted = QStringLiteral("0");
    t.dt = QStringLiteral("now()");
    t.fee_amount = 0;
    return t;
  }

  // The order worked out by the engine and stored as the order screen
  // stores it.
  // `discountPercent`: an order discount the header holds as it came, with
  // no discount row of its own (an order made on another terminal or in the
  // back office).
  // `withFee`: the wine carries an added service fee of 5 %.
  void storeWalkOrder(const QString& id, double discountPercent = 0, bool withFee = false) {
    TOrder steak = lineOf(id + QStringLiteral("-1"), id, 24.84, 1, QStringLiteral("1"));
    steak.name = QStringLiteral("Steak");
    steak.discountpercent = 5;
    steak.t_order_tax = {taxOf(steak, "sm-vat", 10, "1")};
    TOrder wine = lineOf(id + QStringLiteral("-2"), id, 7.76, 1.5, QStringLiteral("1"));
    wine.name = QStringLiteral("Wine");
    wine.t_order_tax = {taxOf(wine, "sm-vat", 10, "1")};
    if (withFee) {
      TOrderTax fee = taxOf(wine, "sm-svc", 0, "0");
      fee.fee_percent = 5;
      wine.t_order_tax.push_back(fee);
    }
    TOrder soup = lineOf(id + QStringLiteral("-3"), id, 3.10, 1, QStringLiteral("2"));
    soup.t_order_tax = {taxOf(soup, "sm-vat", 10, "1"), taxOf(soup, "sm-city", 8, "0")};
    storeOrderOf(id, {steak, wine, soup}, discountPercent);
  }

  // An order of `lines` at table 101 for two guests, its totals worked out
  // by the terminal's calculation.
  void storeOrderOf(const QString& id, std::vector<TOrder> lines, double discountPercent = 0) {
    AddOrderArgs args;
    args.dOrder = newHeader(id, DOrderType::tableService);
    args.dOrder.objectid = QStringLiteral("101");
    args.dOrder.guestcount = 2;
    args.dOrder.discountpercent = discountPercent;
    OrderCalcArgs calc;
    calc.tOrders = &lines;
    const CalculateOrderModel model = run(sl<OrderMath>()->calc(args.dOrder, calc));
    args.tOrders = lines;
    if (!model.taxesOnFees.empty()) args.taxes = model.taxesOnFees;
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  // The walk's order under a pricing rule (a cash discount in percent, none
  // when null; the card price's increase in percent), opened at the
  // checkout, which gives it an order discount of 10 % (or which finds it
  // on the header as the order came, `onHeader`).
  void openDiscountedWalkOrder(const QString& id, const char* cashDiscount, double increase, bool onHeader = false,
                               bool withFee = false) {
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'cash_discount_percent'")));
    if (cashDiscount) setting("cash_discount_percent", QLatin1String(cashDiscount));
    OrderUtils::setPriceIncreaseFactor(1 + increase / 100);
    storeWalkOrder(id, onHeader ? 10 : 0, withFee);
    load(id);
    if (onHeader) return;
    const size_t discounted = loadedCount();
    add(UpdateDiscountForDOrderEvent{10, std::nullopt, QStringLiteral("Regular"), std::nullopt});
    spinUntil([&] { return loadedCount() > discounted; });
  }

  // The figures of the checkout's state as its screens read them.
  struct Shown {
    double card = 0;
    double cash = 0;
    std::vector<SplitCheck> checks;
  };
  Shown shown() const {
    const NewOrderCheckoutState& s = bloc->state();
    Shown out;
    out.card = s.totalDueSum;
    out.cash = s.totalCashDisplaySum.value_or(s.totalDueSum);
    for (int i = 0; i < s.splitChecks.size(); ++i) out.checks.push_back(s.splitChecks.at(i));
    return out;
  }

  void splitInTwo(bool bySeats) {
    const size_t before = loadedCount();
    if (bySeats) {
      add(SplitCheckBySeatEvent{2, {}});
    } else {
      add(SplitCheckEvent{2});
    }
    // The split is done once its own reload of the order has landed.
    spinUntil([&] { return loadedCount() > before && bloc->state().splitChecks.size() == 2 && bloc->isIdle(); });
  }

  void select(int check) {
    add(UpdateCurrentCheckEvent{check});
    spinUntil([&] { return bloc->state().activeSplitCheck == check; });
  }

  // The active check, or the whole order when it is not split, paid as the
  // Velmar payment panel pays it: cash of `tendered`, or the card (or
  // `otherType` through the card's road) for all that is owed.
  PaymentOutcome pay(bool inCash, double tendered, const QString& otherType = QStringLiteral("2")) {
    const NewOrderCheckoutState& s = bloc->state();
    std::optional<SplitCheck> check;
    if (!s.splitChecks.empty()) check = s.splitChecks.at(s.activeSplitCheck);
    const double cardDue = check ? check->remaining : s.totalDueSum;
    PaymentRequests::For target{*s.aOrderReference, check};
    PaymentRun request;
    if (inCash) {
      PaymentRequests::Cash cash;
      cash.typeId = QStringLiteral("1");
      cash.tendered = tendered;
      cash.due = s.totalCashDisplaySum.value_or(s.totalDueSum);
      cash.totalCashSum = s.totalCashSum.value_or(s.aOrderReference->dOrder.totalsum);
      request.payment = PaymentRequests::cash(std::move(target), cash);
    } else {
      request.payment = PaymentRequests::other(std::move(target), otherType, cardDue, cardDue);
      request.device = cardDevice();
    }
    return run(runner->run(std::move(request)));
  }

  // The card terminal a payment other than cash runs on.
  static SPaymentDevice cardDevice() {
    SPaymentDevice gateway;
    gateway.id = QStringLiteral("6");
    gateway.name = QStringLiteral("Bar");
    gateway.typeProvider = providerKey(AppTerminalTypeProvider::netevia);
    gateway.markDeleted = QStringLiteral("0");
    gateway.isgroup = QStringLiteral("0");
    gateway.parentid = QStringLiteral("0");
    return gateway;
  }

  // The payment rows the back office holds for the order, by id.
  std::map<QString, Json> storedPayments() const {
    std::map<QString, Json> rows;
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"))) {
      const Json body = request.json();
      for (const Json& row : body.value("t_order_price_type", Json::array()))
        rows[json::text(row, "id")] = row;
    }
    return rows;
  }

  // The receipt of `payment` as the print road fills it, for the order as
  // the payment stored it.
  Json receipt(const AOrder& stored, const QString& paymentId, const std::optional<SplitCheck>& check) {
    PaymentReceiptData data;
    data.order = stored;
    data.typesOfPayment = {STypesPayment{.id = "1", .name = "Cash"}, STypesPayment{.id = "2", .name = "Card"},
                           STypesPayment{.id = "3", .name = "House account"}};
    SAutomatedPoint point;
    point.id = QStringLiteral("1");
    point.cashid = QStringLiteral("1");
    data.salesPoint = point;
    data.context.cashPaymentTypeId = QStringLiteral("1");
    data.context.now = QDateTime(QDate(2026, 1, 15), QTime(12, 0));
    data.orderMath = sl<OrderMath>();
    for (const TOrderPriceType& row : stored.tOrderPriceTypes) {
      if (row.id == paymentId) data.payment = row;
    }
    data.splitCheck = check;
    return run(data.toJson())["content"];
  }

  // The amounts of a paper's item rows, its shared lines' too, added up;
  // discount rows (what they take off) are left out.
  static double itemRowsSum(const Json& paper) {
    double sum = 0;
    for (const char* list : {"items", "centerItems"}) {
      if (!paper.contains(list)) continue;
      for (const Json& item : paper[list]) {
        QString value = json::text(item, "value");
        if (value.isEmpty() || value.startsWith(QLatin1Char('-'))) continue;
        sum = DecimalExtension::correct(sum + value.remove(QLatin1Char('$')).remove(QLatin1Char(' ')).toDouble());
      }
    }
    return sum;
  }

  // The amounts of a paper's list of taxes, added up.
  static double listedSum(const Json& list) {
    double sum = 0;
    for (const auto& [label, amount] : list.items()) {
      const QString text =
          QString::fromStdString(amount.get<std::string>()).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
      sum = DecimalExtension::correct(sum + text.toDouble());
    }
    return sum;
  }

  // What check `number` of `count` checks by seats holds of the order's
  // stored lines: its seat's lines whole and its equal part of the shared
  // ones (seat "center" or none of the checks'), their sale sums with the
  // taxes added to them, and the taxes their prices include.
  struct HeldByCheck {
    double total = 0;
    double includedTaxes = 0;
  };
  static HeldByCheck heldByCheck(const AOrder& stored, int number, int count) {
    HeldByCheck held;
    for (const TOrder& line : stored.tOrders) {
      bool isSeat = false;
      const int seat = line.label.toInt(&isSeat);
      const bool shared = !isSeat || seat < 1 || seat > count;
      if (!shared && seat != number) continue;
      const double part = shared ? 1.0 / count : 1.0;
      double added = 0;
      for (const TOrderTax& tax : line.t_order_tax) {
        if (tax.mark_deleted == QLatin1String("1")) continue;
        if (tax.included == QLatin1String("1")) {
          held.includedTaxes += tax.tax_amount * part;
        } else {
          added += tax.tax_amount + tax.fee_amount;
        }
      }
      held.total += (line.salesum + added) * part;
    }
    held.total = cents(held.total);
    held.includedTaxes = cents(held.includedTaxes);
    return held;
  }

  static double money(const Json& content, const char* key) {
    const QString text = json::text(content, key).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    return text.isEmpty() ? 0 : text.toDouble();
  }

  TerminalPeers peers;
  std::shared_ptr<TerminalBloc> terminal;
  std::unique_ptr<TerminalPaymentRunner> runner;
};


