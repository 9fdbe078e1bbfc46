#pragma once

#include <QDateTime>

#include <memory>
#include <vector>

#include "app/registry/order_engine_session.h"
#include "core/money/decimal_extension.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/reports_repository_impl.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/payment_runner.h"
#include "domain/checkout/part_refund_order.h"
#include "domain/order/compliment_operations.h"
#include "domain/order/discount_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/remove_operations.h"
#include "domain/order/tax_exempt_operations.h"
#include "domain/payment/terminal_fixture.h"
#include "domain/reports/dual_pricing_report.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/reports/waiter_report_repository.h"
#include "domain/reports/product_sales_bloc.h"
#include "domain/reports/report_sql_queries.h"
#include "domain/reports/sales_overview_bloc.h"

// One working day of the demo venue made the way the terminal makes it: the
// order engine totals each order over the venue's own tax types, the
// order is stored through the order upload, and every payment and refund
// goes through the terminal payment flow to the simulated back office. The
// reports then read what the back office holds, with the terminal's own
// queries and readers.
class ReportDayFixture : public TerminalBlocTest {
 protected:
  static constexpr const char* kCash = "1";
  static constexpr const char* kCard = "2";
  static constexpr const char* kVat = "1";       // 10 %, in the prices
  static constexpr const char* kCityTax = "2";   // 2 %, on top
  static constexpr const char* kServiceFee = "3";  // 5 %, on top, with the city tax on it
  static constexpr const char* kAnna = "1";
  static constexpr const char* kTomas = "2";

  void SetUp() override {
    TerminalBlocTest::SetUp();
    // The day starts empty on the server: the demo's stored orders belong
    // to other days and other tests.
    for (const char* table : {"d_order", "t_order", "t_order_price_type", "t_order_tax", "t_order_discount",
                              "r_table_details"}) {
      account->removeRows(QString::fromLatin1(table), QStringLiteral("1 = 1"));
    }
    // The venue's tax types, as the terminal pulled them.
    const Rows types = {taxTypeRow(kVat, "VAT", 10, "0", "1"), taxTypeRow(kCityTax, "City tax", 2, "0", "0"),
                        taxTypeRow(kServiceFee, "Service fee", 5, "1", "0")};
    account->putRows(QStringLiteral("s_nds_type"), Json(types));
    run(LocalDB::instance().insertManyBatch(QStringLiteral("s_nds_type"), types));
    run(LocalDB::instance().insertManyBatch(QStringLiteral("t_tax_relations"),
                                            {Json{{"id", "31"},
                                                  {"src_tax_fee_id", kServiceFee},
                                                  {"applied_tax_id", kCityTax},
                                                  {"mark_deleted", "0"},
                                                  {"dtedit", "2026-01-01 10:00:00"}}}));
    const std::vector<SPaymentDevice> devices = {counter, bar};
    useDevices(devices);
    Json rows = Json::array();
    for (const SPaymentDevice& d : devices) rows.push_back(d.toJson());
    account->putRows(QStringLiteral("s_payment_devices"), rows);
  }

  static Json taxTypeRow(const char* id, const char* name, double value, const char* kind, const char* included) {
    return Json{{"id", id},
                {"name", name},
                {"value", json::utf8(json::doubleText(value))},
                {"type", kind},
                {"included", included},
                {"is_default", "0"},
                {"guid", ""},
                {"extra", ""},
                {"mark_deleted", "0"},
                {"dtedit", "2026-01-01 10:00:00"}};
  }

  struct DayLine {
    const char* name;
    const char* itemId;
    double price;
    double quantity;
    double discountPercent = 0;
    std::vector<const char*> taxes;  // tax type ids
    bool comp = false;               // given away on the order screen
    bool sent = false;               // already on the kitchen ticket
  };

  // The line's tax rows as the order screen attaches them from its types.
  TOrderTax taxOf(const QString& lineId, const QString& orderId, const char* typeId) {
    const bool vat = QLatin1String(typeId) == QLatin1String(kVat);
    const bool fee = QLatin1String(typeId) == QLatin1String(kServiceFee);
    TOrderTax t;
    t.id = lineId + QStringLiteral("0") + QString::fromLatin1(typeId);
    t.tax_id = QString::fromLatin1(typeId);
    t.t_order_id = lineId;
    t.d_order_id = orderId;
    t.name = vat ? QStringLiteral("VAT") : QStringLiteral("City tax");
    t.included = vat ? QStringLiteral("1") : QStringLiteral("0");
    t.tax_percent = vat ? 10 : 2;
    if (fee) {
      t.name = QStringLiteral("Service fee");
      t.tax_percent = 0;
      t.fee_percent = 5;
    }
    t.mark_deleted = QStringLiteral("0");
    t.dt = QStringLiteral("now()");
    return t;
  }

  // An order totalled by the order engine and stored as the order screen
  // stores it.
  AOrder order(const QString& id, const char* employee, const std::vector<DayLine>& dayLines,
               double orderDiscountPercent = 0, const char* workplace = "1") {
    DOrder header = newHeader(id);
    header.employeeid = QString::fromLatin1(employee);
    header.wpid = QString::fromLatin1(workplace);
    header.guestcount = 1;
    header.discountpercent = orderDiscountPercent;
    header.totalsum = header.subtotal = 0;
    std::vector<TOrder> lines;
    int n = 0;
    for (const DayLine& d : dayLines) {
      TOrder line = newLine(id + QString::number(++n), id, QString::fromLatin1(d.name));
      line.itemid = QString::fromLatin1(d.itemId);
      line.price = d.price;
      line.quantity = d.quantity;
      line.discountpercent = d.discountPercent;
      line.parentid = QStringLiteral("0");
      line.refuse_id = QStringLiteral("0");
      line.employeeid = header.employeeid;
      if (d.sent) line.printed = 1;
      for (const char* tax : d.taxes) line.t_order_tax.push_back(taxOf(line.id, id, tax));
      if (d.comp) {
        const bool given = run(sl<ComplimentOperations>()->complimentTOrder(QStringLiteral("Birthday"), header,
                                                                            nullptr, nullptr, line));
        EXPECT_TRUE(given) << d.name;
      }
      lines.push_back(line);
    }
    OrderCalcArgs args;
    args.tOrders = &lines;
    const CalculateOrderModel model = run(sl<OrderMath>()->calc(header, args));
    AddOrderArgs add;
    add.dOrder = header;
    add.tOrders = lines;
    if (!model.taxesOnFees.empty()) add.taxes = model.taxesOnFees;
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(add));
    EXPECT_FALSE(stored.isFailure()) << id.toStdString();
    AOrder order;
    order.dOrder = header;
    order.tOrders = lines;
    order.tOrderTaxes = model.taxesOnFees;
    return order;
  }

  // The order as the back office holds it, as the checkout loads it.
  AOrder reload(const QString& id) {
    const RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(id));
    EXPECT_TRUE(read.order) << id.toStdString() << " " << read.failure.value_or(QString()).toStdString();
    return read.order.value_or(AOrder());
  }

  // Exempts the stored order from its taxes, as the order screen does.
  AOrder exempt(const AOrder& order) {
    std::vector<TOrderTax> taxes = order.tOrderTaxes;
    run(sl<TaxExemptOperations>()->applyTaxExemptAndUpdateDOrder(QStringLiteral("Diplomat"), order.tOrders,
                                                                   order.dOrder, taxes, order.rTableDetails));
    return reload(order.dOrder.id);
  }

  // Voids the stored line `lineId` with a reason, as the order screen does.
  AOrder voidLine(const AOrder& stored, const QString& lineId) {
    RemoveOperations::Services s;
    s.updateRemoteOrder = sl<UpdateRemoteOrder>();
    s.orderMath = sl<OrderMath>();
    s.session = std::make_shared<AppOrderSession>();
    s.reasons = sl<OrderReasonsWriter>();
    RemoveOperations remove(std::move(s));
    DOrder header = stored.dOrder;
    std::vector<TOrderTax> taxes = stored.tOrderTaxes;
    std::vector<TOrder> lines = stored.tOrders;
    for (TOrder& line : lines) line.isSelected = line.id == lineId;
    const bool voided = run(remove.removeItems(header, taxes, lines, QStringLiteral("Guest changed mind"),
                                               std::nullopt, [] {}));
    EXPECT_TRUE(voided);
    return reload(stored.dOrder.id);
  }

  // Gives back `count` of the line `lineId` paid by the card payment of the
  // stored order: the refund order is made and stored as the part-refund
  // screen makes it, and the refund runs through the terminal flow.
  void partRefund(const AOrder& sold, const QString& lineId, int count, const SPaymentDevice& device) {
    int issued = 0;
    const QString refundId = sold.dOrder.id + QStringLiteral("9");
    auto newId = [&issued, &refundId] { return refundId + QString::number(++issued); };
    AOrder refund = partRefundOrder({{lineId, count}}, sold, refundId, newId);
    std::vector<TOrder> lines = refund.tOrders;
    OrderCalcArgs calc;
    calc.tOrders = &lines;
    run(sl<OrderMath>()->calc(refund.dOrder, calc));
    AddOrderArgs add;
    add.dOrder = refund.dOrder;
    add.tOrders = lines;
    const Outcome<AOrder> created = run(sl<CreateRemoteOrder>()->handle(add));
    ASSERT_FALSE(created.isFailure());
    if (created.value) refund.dOrder = created.value->dOrder;
    refund.tOrders = lines;
    refund.tOrderPriceTypes = sold.tOrderPriceTypes;
    std::optional<TOrderPriceType> paid;
    for (const TOrderPriceType& p : sold.tOrderPriceTypes)
      if (p.pricetypeid == QString::fromLatin1(kCard) && p.sum.value_or(0) > 0) paid = p;
    ASSERT_TRUE(paid);
    PaymentRun runOf;
    runOf.payment = PaymentRequests::partRefund({refund, std::nullopt, NavigateTo::orderList}, *paid,
                                                QString::fromLatin1(kCard), PaymentTypeChoice{QString::fromLatin1(kCash)});
    runOf.device = device;
    drive(terminalPaymentEvent(runOf), {TerminalBlocStatus::completed, TerminalBlocStatus::failed});
    EXPECT_EQ(bloc->state().status, TerminalBlocStatus::completed)
        << bloc->state().error.value_or(QString()).toStdString();
  }

  // What cash pays of the order: its total less the cash discount, as the
  // checkout offers it.
  double cashDue(const AOrder& order) {
    DOrder header = DOrder::copy(order.dOrder);
    std::vector<TOrder> lines = order.tOrders;
    OrderCalcArgs args;
    args.tOrders = &lines;
    args.calcCashDiscount = true;
    run(sl<OrderMath>()->calc(header, args));
    return DecimalExtension::correct(header.totalsum - DecimalExtension::correct(header.cashDiscountSum));
  }

  // Pays cash through the terminal flow; the order as the flow left it.
  AOrder payCash(const AOrder& order, double amount, double tendered, double tip = 0) {
    TerminalPaymentCash cash;
    cash.order = order;
    cash.amount = amount;
    cash.changeAmount = DecimalExtension::correct(tendered - amount);
    cash.pricetypeid = QString::fromLatin1(kCash);
    cash.isCash = true;
    cash.totalCashSum = cashDue(order);
    if (tip > 0) cash.tipAmount = tip;
    drive(cash, {TerminalBlocStatus::completed, TerminalBlocStatus::failed});
    EXPECT_EQ(bloc->state().status, TerminalBlocStatus::completed)
        << bloc->state().error.value_or(QString()).toStdString();
    return bloc->state().order.value_or(order);
  }

  AOrder payCard(const AOrder& order, double amount, const SPaymentDevice& device) {
    TerminalPaymentCard card;
    card.order = order;
    card.amount = amount;
    card.pricetypeid = QString::fromLatin1(kCard);
    card.paymentDevice = device;
    drive(card, {TerminalBlocStatus::completed, TerminalBlocStatus::failed, TerminalBlocStatus::cancel});
    EXPECT_EQ(bloc->state().status, TerminalBlocStatus::completed)
        << bloc->state().error.value_or(QString()).toStdString();
    return bloc->state().order.value_or(order);
  }

  // The stored order as the back office holds it.
  Json storedOrder(const QString& id) { return orders().order(id); }

  // Gives the stored order's line `lineId` a percent discount as the
  // checkout does: the line chosen, the order totalled, the discount stored
  // by the discount operations.
  AOrder discountLine(const QString& orderId, const QString& lineId, double percent, const QString& reason) {
    AOrder stored = reload(orderId);
    std::vector<TOrder> lines = stored.tOrders;
    for (TOrder& line : lines) {
      line.isSelected = line.id == lineId;
      if (line.isSelected) line.discountpercent = percent;
    }
    DOrder header = DOrder::copy(stored.dOrder);
    OrderCalcArgs args;
    args.tOrders = &lines;
    const CalculateOrderModel model = run(sl<OrderMath>()->calc(header, args));
    EXPECT_TRUE(run(sl<DiscountOperations>()->applyDiscountForTOrdersAndUpdate(stored, model, reason)));
    return reload(orderId);
  }

  // Gives the stored order a percent discount as the checkout does.
  AOrder discountOrder(const QString& orderId, double percent, const QString& reason) {
    AOrder stored = reload(orderId);
    std::vector<TOrder> lines = stored.tOrders;
    DOrder header = DOrder::copy(stored.dOrder);
    header.discountpercent = percent;
    OrderCalcArgs args;
    args.tOrders = &lines;
    const CalculateOrderModel model = run(sl<OrderMath>()->calc(header, args));
    EXPECT_TRUE(run(sl<DiscountOperations>()->applyDiscountForDOrderAndUpdate(stored, false, model, reason)));
    return reload(orderId);
  }

  static double paidOn(const AOrder& order) {
    double paid = 0;
    for (const TOrderPriceType& p : order.tOrderPriceTypes) paid += p.sum.value_or(0);
    return DecimalExtension::correct(paid);
  }

  // The day, worked out by hand (VAT 10 % in the prices, city tax 2 % on top,
  // a 5 % service fee with the city tax on it, cash discount 3 %, card prices
  // 4 % above the cash prices):
  //   9101 Anna:  Ribeye 24.84 (VAT 2.26 inside), fee 1.24, city tax on the fee
  //               0.02, total 26.10; card on Counter.
  //   9102 Anna:  Soup 2 x 6.00, 10 % off the line in the checkout = 10.80;
  //               cash discount 0.32 leaves 10.48, city tax 0.21, total 10.69;
  //               paid cash 10.70 (the cash price the checkout offers) from
  //               20.00, tip 1.00.
  //   9103 Tomas: Burger 15.00, 10 % off the order in the checkout = 13.50,
  //               city tax 0.27, total 13.77; card on Bar.
  //   9104 Tomas, second workplace: Steak 20.00 and a Wine 8.00 given away;
  //               split: cash 10.00 (cash discount 0.30 on it), the city tax
  //               on 19.70 is 0.39, total 20.09, the rest 10.09 by card on Bar.
  //   9105 Anna:  Pasta 2 x 12.00 and a Salad 7.00 already sent, then voided;
  //               total 24.00 (VAT 2.18 inside); card on Counter; then one
  //               Pasta given back: a refund order of -12.00 (VAT -1.09),
  //               refunded to the card on Counter.
  //   9106 Anna:  Burger 15.00, exempt from its city tax (0.30 withdrawn);
  //               card on Counter.
  struct DayFigures {
    double cash = 20.70, card = 76.96, paymentTotal = 97.66;
    // Prices less discounts: 24.84 + 10.48 + 13.50 + 19.70 + 0 + 24.00 - 12.00 + 15.00.
    double net = 95.52;
    double vat = 3.35, cityTax = 0.89, serviceFee = 1.24;
    double taxes = 4.24;  // VAT inside the prices and the city tax on top
    double gross = 96.41;  // net and the taxes charged on top
    double tips = 1.00;
    int discounts = 2;
    double discountAmount = 2.70;  // 1.20 + 1.50; the cash discounts have their own line
    int cashDiscounts = 2;
    double cashDiscountAmount = 0.62;
    int refunds = 1;
    double refundSum = -12.00;
    int removedItems = 1;
    double removedAmount = 7.00;
    int comps = 1;
    double comped = 8.00;
    // The refund order is an order of its own.
    int orders = 7, guests = 7, transactions = 8;
    double counterBatch = 53.10, barBatch = 23.86;  // 26.10 + 24.00 - 12.00 + 15.00; 13.77 + 10.09
  };

  // Makes the day above through the engines and the payment road.
  void makeDay() {
    // The manager on shift, in whose name the audited operations are kept.
    EmployeeUtils::instance().setEmployee(QString::fromLatin1(kAnna));
    setting("cash_discount_percent", QStringLiteral("3"));
    setting("increase_price_percent", QStringLiteral("4"));
    const AOrder ribeye = order(QStringLiteral("9101"), kAnna, {{"Ribeye", "11", 24.84, 1, 0, {kVat, kServiceFee}}});
    payCard(ribeye, ribeye.dOrder.totalsum, counter);
    order(QStringLiteral("9102"), kAnna, {{"Soup", "12", 6.00, 2, 0, {kCityTax}}});
    const AOrder soup = discountLine(QStringLiteral("9102"), QStringLiteral("91021"), 10, QStringLiteral("Regular"));
    payCash(soup, cashDue(soup), 20, 1);
    order(QStringLiteral("9103"), kTomas, {{"Burger", "13", 15.00, 1, 0, {kCityTax}}});
    const AOrder burger = discountOrder(QStringLiteral("9103"), 10, QStringLiteral("Staff"));
    payCard(burger, burger.dOrder.totalsum, bar);
    const AOrder steak = order(QStringLiteral("9104"), kTomas,
                               {{"Steak", "14", 20.00, 1, 0, {kCityTax}}, {"Wine", "15", 8.00, 1, 0, {kCityTax}, true}},
                               0, "2");
    const AOrder halfPaid = payCash(steak, 10.00, 10.00);
    payCard(halfPaid, DecimalExtension::correct(halfPaid.dOrder.totalsum - paidOn(halfPaid)), bar);
    const AOrder pasta = order(QStringLiteral("9105"), kAnna,
                               {{"Pasta", "16", 12.00, 2, 0, {kVat}}, {"Salad", "17", 7.00, 1, 0, {kVat}, false, true}});
    const AOrder voided = voidLine(reload(pasta.dOrder.id), QStringLiteral("91052"));
    payCard(voided, voided.dOrder.totalsum, counter);
    partRefund(reload(pasta.dOrder.id), QStringLiteral("91051"), 1, counter);
    const AOrder exempted =
        exempt(reload(order(QStringLiteral("9106"), kAnna, {{"Burger", "13", 15.00, 1, 0, {kCityTax}}}).dOrder.id));
    payCard(exempted, exempted.dOrder.totalsum, counter);
  }

  void TearDown() override {
    EmployeeUtils::instance().reset();
    TerminalBlocTest::TearDown();
  }

  // --- the reports, asked as the report screens ask them ---

  ReportClauseSources today() const {
    ReportClauseSources s;
    const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    s.serverTime = [now]() -> QCoro::Task<QDateTime> { co_return now; };
    s.shiftMode = [] { return false; };
    s.shiftId = [] { return std::optional<QString>(); };
    s.currentShift = []() -> QCoro::Task<std::optional<DChange>> { co_return std::nullopt; };
    return s;
  }

  static SAutomatedPoint point() {
    SAutomatedPoint p;
    p.id = QStringLiteral("1");
    p.nameForPrint = QStringLiteral("Demo Bistro");
    p.cashid = QString::fromLatin1(kCash);
    p.slipid = QString::fromLatin1(kCard);
    return p;
  }

  std::function<QCoro::Task<std::optional<Json>>(Json)> getReports() const {
    auto reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
    return [reports](Json queries) { return reports->getReports(std::move(queries)); };
  }

  SalesOverviewResponse salesOverview() {
    SalesOverviewRepository::Services s;
    s.clause = today();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> { co_return point(); };
    s.orderSettings = [] { return Json{{"tips_deduction", "0"}}; };
    s.getReports = getReports();
    return run(SalesOverviewRepository(s).getSalesOverview(std::nullopt, std::nullopt));
  }

  ProductSalesReport productSales() {
    ProductSalesRepository::Services s;
    s.clause = today();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.endpoint = []() -> QCoro::Task<ConnectionType> { co_return ConnectionType::remoteMysql; };
    s.getReports = getReports();
    return run(ProductSalesRepository(s).getProductSales(std::nullopt, std::nullopt));
  }

  // The rows of one query of the terminal's own builders.
  Json rowsOf(const QString& query) {
    const std::optional<Json> answer = run(getReports()(Json{{"query0", json::utf8(query)}}));
    if (!answer || !answer->is_object() || !(*answer)["query0"].is_array()) return Json::array();
    return (*answer)["query0"];
  }

  std::vector<DualPricingReportModel> dualPricing() {
    DualPricingReportRepository::Services s;
    s.setting = [this](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      const Rows rows = run(LocalDB::instance().rawQuery(
          QStringLiteral("SELECT * FROM c_base_config WHERE key_name = '") + key + QStringLiteral("'")));
      if (rows.empty()) co_return std::nullopt;
      co_return CBaseConfig::fromJson(rows.front());
    };
    s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> { co_return point(); };
    s.endpoint = []() -> QCoro::Task<> { co_return; };
    auto reports = getReports();
    s.getReport = [reports](QString query) -> QCoro::Task<std::optional<Json>> {
      const std::optional<Json> answer = co_await reports(Json{{"query0", json::utf8(query)}});
      if (!answer || !answer->is_object()) co_return std::nullopt;
      co_return (*answer)["query0"];
    };
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    const CommonReportsClauseModel clause =
        run(CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(today(), std::nullopt, std::nullopt));
    return run(DualPricingReportRepository(s).getDualPricingReportData(clause.clause));
  }

  WaiterReportResponse waiterReport(const char* employee) {
    WaiterReportRepository::Services s;
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.signedInEmployeeId = [] { return QString::fromLatin1(kAnna); };
    const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    s.serverTime = [now]() -> QCoro::Task<QDateTime> { co_return now; };
    s.clockRows = [](QString, int) -> QCoro::Task<std::vector<DURVTransaction>> { co_return {}; };
    s.endpoint = []() -> QCoro::Task<> { co_return; };
    s.getReports = getReports();
    s.textTemplate = []() -> QCoro::Task<QString> { co_return QString(); };
    s.employees = []() -> QCoro::Task<std::vector<SEmployee>> { co_return {}; };
    s.orderSettings = [] { return Json{{"tips_deduction", "0"}}; };
    const QDateTime from(now.date(), QTime(0, 0));
    const QDateTime to(now.date(), QTime(23, 59, 59));
    return run(WaiterReportRepository(s).getWaiterReport(QString::fromLatin1(employee), from, to));
  }

  // The day's audited operations as the operations log lists them.
  std::vector<LogOperation> operationsLog() {
    const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    OperationsLogQuery q;
    q.from = QDateTime(now.date(), QTime(0, 0));
    q.to = QDateTime(now.date(), QTime(23, 59, 59));
    const Json data = run(ReportsRemoteSource().getOperationsLog(q));
    return LogOperationsReportBloc::entriesOf(data, RTableDetailType::all);
  }

  SPaymentDevice counter = device(QStringLiteral("5"), AppTerminalTypeProvider::virtualTerminal,
                                  QStringLiteral("Counter"));
  SPaymentDevice bar = device(QStringLiteral("6"), AppTerminalTypeProvider::virtualTerminal, QStringLiteral("Bar"));
};
