#pragma once

#include <QString>

#include <map>
#include <vector>

#include "data/models/order_aggregate.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/checkout/split_checks.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_figures.h"
#include "domain/order/order_math_fixture.h"
#include "domain/order/order_states.h"

// One table order whose money touches every part of the totals: a line
// discount of 12.5 % and one of 33.3 % on three portions, an order discount
// of 5 %, a VAT of 10 % included in the prices and a city tax of 8 % added
// to them, a service fee of 5 % with the city tax charged on it too, two
// guests split into two checks, the first paid in cash with a tip and the
// second left for the card. The totals calculation and the split are the
// engine's own, run over the local database of the demo terminal; what a
// screen shows of this order is then compared with `figures` and the checks.
class MoneyFixtureOrder : public OrderMathFixture {
 protected:
  static constexpr const char* kVat = "mf-vat";
  static constexpr const char* kCityTax = "mf-city";
  static constexpr const char* kService = "mf-service";
  static constexpr const char* kCashType = "1";
  static constexpr const char* kCardType = "2";

  void SetUp() override {
    OrderMathFixture::SetUp();
    type(kVat, "VAT", 10, "0", "1");
    type(kCityTax, "City tax", 8, "0");
    type(kService, "Service", 5, "1");
    relation("mf-city-on-service", kService, kCityTax);
    calculate();
  }

  // The order as the order engine shows it, its checks as the checkout
  // splits it, and the stored order the tiles and lists read.
  void calculate() {
    header = DOrder::empty();
    header.id = QStringLiteral("mf-order");
    header.idout = QStringLiteral("3606");
    header.guestcount = 2;
    header.discountpercent = 5;
    header.order_type = DOrderType::tableService;

    TOrder steak = moneyLine("mf-steak", "Steak", 100, 1, "1");
    steak.discountpercent = 12.5;
    steak.t_order_tax = {moneyTax(steak, kVat, 10, "1"), moneyTax(steak, kCityTax, 8, "0"),
                         moneyTax(steak, kService, 5, "0", true)};
    TOrder wine = moneyLine("mf-wine", "Wine", 10, 3, "2");
    wine.discountpercent = 33.3;
    wine.t_order_tax = {moneyTax(wine, kVat, 10, "1")};
    TOrder soup = moneyLine("mf-soup", "Soup", 7.77, 1, "2");
    soup.t_order_tax = {moneyTax(soup, kCityTax, 8, "0")};

    seats = {{QStringLiteral("1"), {steak}}, {QStringLiteral("2"), {wine, soup}}};
    OrderCalcArgs args;
    args.tOrdersWithGuests = &seats;
    model = run(math.calc(header, args));

    payments.clear();
    lines.clear();
    for (const auto& [seat, seatLines] : seats) {
      for (const TOrder& line : seatLines) lines.push_back(line);
    }
    SplitInputs in;
    in.count = 2;
    in.header = header;
    in.lines = lines;
    in.orderCardTotal = header.totalsum;
    in.orderCashTotal = header.totalsum;
    in.cashTypeId = QString::fromLatin1(kCashType);
    in.cardTypeId = QString::fromLatin1(kCardType);
    in.calcTax = true;
    in.discountRows = {orderDiscountRow()};
    checks = run(NewOrderCheckoutBlocInterface::splitBySeats(math, in));

    // The first guest pays cash, with a tip; the second is still to pay.
    TOrderPriceType cash;
    cash.id = QStringLiteral("mf-pay-1");
    cash.orderid = header.id;
    cash.pricetypeid = QString::fromLatin1(kCashType);
    cash.sum = checks.at(0).total;
    cash.tip_amount = 2;
    cash.label = checks.at(0).label();
    payments.push_back(cash);
    NewOrderCheckoutBlocInterface::spreadPayments(checks, payments, true, header.guestcount);

    figures = OrderFiguresOf::of(header, model.includedTaxes, model.includedFees, payments);
  }

  // The order engine's loaded state of the order.
  OrderLoaded loaded() const {
    OrderLoaded state;
    state.dOrder = header;
    state.tableName = QStringLiteral("T5");
    state.seatLabels = {QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2")};
    state.tabOrders[0] = {};
    int seat = 1;
    for (const auto& [label, seatLines] : seats) {
      state.tabOrders[seat++] = seatLines;
      for (const TOrder& line : seatLines) state.tOrders.push_back(line);
    }
    state.tOrderPriceTypes = payments;
    state.includedTaxes = model.includedTaxes;
    state.includedFees = model.includedFees;
    return state;
  }

  // The checkout engine's state of the order; `check` is the split check
  // shown (-1 for the whole order).
  NewOrderCheckoutState checkout(int check = -1) const {
    NewOrderCheckoutState state;
    state.builder = NewOrderCheckoutBuilder::loaded;
    state.listener = NewOrderCheckoutListener::none;
    state.dOrder = header;
    state.aOrderReference = stored();
    state.originalTOrders = NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(lines);
    state.tOrdersToShow = state.originalTOrders;
    state.includedTaxes = model.includedTaxes;
    state.includedFees = model.includedFees;
    state.pricetypes = payments;
    state.paidSum = figures.paid;
    state.totalDueSum = figures.due;
    state.totalCardSum = figures.due;
    state.cashId = QString::fromLatin1(kCashType);
    state.tableName = QStringLiteral("T5");
    if (check >= 0) {
      state.splitChecks = checks;
      state.activeSplitCheck = check;
    }
    return state;
  }

  // The order as it is stored: what the table tiles and the order lists read.
  AOrder stored() const {
    AOrder order;
    order.dOrder = header;
    order.tOrders = NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(lines);
    order.tOrderPriceTypes = payments;
    order.tOrderTaxes = model.taxesOnFees;
    order.tOrderDiscounts = {orderDiscountRow()};
    return order;
  }

  DOrder header;
  SeatGroups seats;
  std::vector<TOrder> lines;  // the seats' lines, seat after seat
  CalculateOrderModel model;
  SplitChecks checks;
  std::vector<TOrderPriceType> payments;
  OrderFigures figures;

 private:
  // The stored row of the order discount of 5 %.
  static TOrderDiscounts orderDiscountRow() {
    TOrderDiscounts row;
    row.id = QStringLiteral("mf-discount");
    row.parentid = QStringLiteral("0");
    row.d_order_id = QStringLiteral("mf-order");
    row.t_order_id = QStringLiteral("0");
    row.discount_percent = 5;
    row.discount_id = QStringLiteral("mf-five");
    row.mark_deleted = QStringLiteral("0");
    return row;
  }
  static TOrder moneyLine(const char* id, const char* name, double price, double quantity, const char* seat) {
    TOrder l = line(QString::fromLatin1(id), price, quantity);
    l.name = QString::fromLatin1(name);
    l.orderid = QStringLiteral("mf-order");
    l.parentid = QStringLiteral("0");
    l.refuse_id = QStringLiteral("0");
    l.label = QString::fromLatin1(seat);
    return l;
  }
  static TOrderTax moneyTax(const TOrder& line, const char* typeId, double percent, const char* included,
                            bool fee = false) {
    TOrderTax t = taxRow(QString::fromLatin1(typeId), percent, included,
                         fee ? std::optional<double>(percent) : std::nullopt);
    t.id = line.id + QLatin1Char('-') + QString::fromLatin1(typeId);
    t.t_order_id = line.id;
    t.d_order_id = QStringLiteral("mf-order");
    t.name = QString::fromLatin1(typeId);
    return t;
  }
};
