/*
 * Takes each priced order through a full circle: calculate, check, store, read back and calculate
 * again, with the same total expected throughout. The checker runs on the order in memory, by a
 * direct call, and on the stored order, through the hook in SystemDataChecker. Both report to one
 * sink, so an empty list means that neither found a fault. The calculation works on the very
 * header and lines that are checked and stored afterwards, so it has to come first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/checks/system_data_checker.h"
#include "core/errors/exception_utils.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/checks/math_order_checker.h"
#include "domain/order/order_figures.h"
#include "../order/order_math_fixture.h"

namespace {

class MoneyLogSink : public ExceptionUtils::Sink {
 public:
  // QCoro tasks start at once and this one never waits, so the message is in the list by the time
  // record() returns.
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    entries << error.message();
    co_return;
  }
  void statusError(const QString&) override {}
  QStringList entries;
};

// The order's money as the terminal calculates it is what the back office
// stores and answers with, and the terminal's own check of both the order
// it holds and the order read back finds nothing wrong.
class OrderMoneyAgreementTest : public OrderMathFixture {
 protected:
  void SetUp() override {
    OrderMathFixture::SetUp();
    ExceptionUtils::setSink(log);
    SystemDataChecker::instance().resetForTests();
    // The two taxes are described twice, here for the fixture and in hooks.taxType for the
    // checker. Rate and included flag must agree in both places, or the checker would judge the
    // totals by other taxes than the ones calculated with.
    type("1", "VAT", 10, "0", "1");
    type("2", "Sales tax", 8, "0", "0");
    MathOrderCheckerHooks hooks;
    // No gratuity, empty settings and a tip of 0 %: the expected totals then depend only on
    // prices, discounts, service charge and tax.
    hooks.autoGratuity = []() -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
    hooks.setting = [](QString) -> QCoro::Task<Json> { co_return Json(""); };
    hooks.tip = [](QString id) -> QCoro::Task<std::optional<Json>> {
      co_return Json{{"id", id.toStdString()}, {"percent", "0"}};
    };
    hooks.taxType = [](QString id) -> QCoro::Task<std::optional<Json>> {
      if (id == QLatin1String("1")) co_return Json{{"id", "1"}, {"value", "10"}, {"type", "0"}, {"included", "1"}};
      if (id == QLatin1String("2")) co_return Json{{"id", "2"}, {"value", "8"}, {"type", "0"}, {"included", "0"}};
      co_return std::nullopt;
    };
    checker = std::make_shared<MathOrderChecker>(hooks, [] { return 2; });
    // Waits for the check to finish, so its entries are complete when the caller goes on. The
    // lambda holds this, which is why TearDown resets the shared instance while the fixture still
    // exists.
    SystemDataChecker::instance().setMathChecker([this](const MathOrderCheck& check) {
      QCoro::waitFor(checker->checkMathOrder(MathOrderChecker::read(check)));
    });
  }
  void TearDown() override {
    SystemDataChecker::instance().resetForTests();
    OrderMathFixture::TearDown();
  }

  // Sets no sums: a case adds its discount and the totals come from the calculation.
  static DOrder header(const QString& id) {
    DOrder h = DOrder::empty();
    h.id = id;
    h.idautomated_point = QStringLiteral("1");
    h.wpid = QStringLiteral("1");
    h.employeeid = QStringLiteral("1");
    h.changeid = QStringLiteral("1");
    h.objectid = QStringLiteral("3");
    h.order_type = DOrderType::tableService;
    h.creationdt = QStringLiteral("2026-01-01 10:00:00");
    return h;
  }
  static TOrder dish(const QString& orderId, const char* suffix, double price, const char* taxType,
                     const char* included) {
    TOrder l = line(orderId + QLatin1String(suffix), price);
    l.orderid = orderId;
    l.itemid = QStringLiteral("11");
    l.dt = QStringLiteral("2026-01-01 10:00:00");
    // The rate follows the tax type, 10 for "1" and otherwise 8, and has to match the types
    // registered in SetUp.
    TOrderTax tax = taxRow(QString::fromLatin1(taxType), QString::fromLatin1(taxType) == QLatin1String("1") ? 10 : 8,
                           included);
    tax.id = l.id + QStringLiteral("-tax");
    tax.d_order_id = orderId;
    tax.t_order_id = l.id;
    l.t_order_tax.push_back(tax);
    return l;
  }

  std::shared_ptr<MoneyLogSink> log = std::make_shared<MoneyLogSink>();
  std::shared_ptr<MathOrderChecker> checker;
};

TEST_F(OrderMoneyAgreementTest, TheCalculatedStoredAndCheckedTotalsAreOne) {
  struct Case {
    const char* name;
    const char* taxType;  // "1" included VAT 10 %, "2" sales tax 8 % added
    std::function<void(DOrder&, std::vector<TOrder>&)> change;
    double total;  // what the payment screen asks for
  };
  const auto second = [](std::vector<TOrder>& lines) -> TOrder& { return lines[1]; };
  // The dishes cost 24.00 and 18.50, together 42.50. A discount of 33 % on the second is 6.105,
  // taken as 6.11, which leaves 12.39 and a total of 36.39; with 8 % sales tax added that becomes
  // 39.30. Included VAT is already in the price and adds nothing.
  const Case cases[] = {
      {"a line discount of 33 %, VAT included", "1",
       [&](DOrder&, std::vector<TOrder>& l) { second(l).discountpercent = 33; }, 36.39},
      {"a line discount of 33 %, sales tax added", "2",
       [&](DOrder&, std::vector<TOrder>& l) { second(l).discountpercent = 33; }, 39.30},
      {"an order discount of 10 %, VAT included", "1", [](DOrder& h, std::vector<TOrder>&) { h.discountpercent = 10; },
       38.25},
      {"an order discount of 10 %, sales tax added", "2",
       [](DOrder& h, std::vector<TOrder>&) { h.discountpercent = 10; }, 41.31},
      {"a voucher of 5.00 on the order, VAT included", "1",
       [](DOrder& h, std::vector<TOrder>&) { h.discountamount = 5; }, 37.50},
      {"a voucher of 5.00 on a line, sales tax added", "2",
       [&](DOrder&, std::vector<TOrder>& l) { second(l).discountamount = 5; }, 40.50},
      {"a service charge of 10 %, VAT included", "1",
       [](DOrder&, std::vector<TOrder>& l) {
         // Ten percent of 42.50 is 4.25, hence 46.75.
         for (TOrder& x : l) x.servicepercent = 10;
       },
       46.75},
      {"33 % on a line and a voucher of 5.00 on the order, VAT included", "1",
       [&](DOrder& h, std::vector<TOrder>& l) {
         // The percentage comes off the line first, giving 36.39, and the voucher then takes its
         // full 5.00, leaving 31.39.
         second(l).discountpercent = 33;
         h.discountamount = 5;
       },
       31.39},
      {"33 % on a line, 5.00 on the order and a service charge, sales tax added", "2",
       [&](DOrder& h, std::vector<TOrder>& l) {
         // After both reductions 31.39 is left. The service charge brings it to about 34.53, and
         // the 8 % is due on the charge as well, giving 37.29; taxing the dishes alone would end
         // at 37.04.
         second(l).discountpercent = 33;
         h.discountamount = 5;
         for (TOrder& x : l) x.servicepercent = 10;
       },
       37.29},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->entries.clear();
    const QString id = QStringLiteral("80") + QString::number(++n);
    DOrder h = header(id);
    // The comparison goes through std::string because == on two char pointers would compare
    // addresses, not text.
    std::vector<TOrder> lines = {dish(id, "-1", 24, c.taxType, c.taxType == std::string("1") ? "1" : "0"),
                                 dish(id, "-2", 18.5, c.taxType, c.taxType == std::string("1") ? "1" : "0")};
    c.change(h, lines);
    OrderCalcArgs args;
    // Passed by pointer, so the calculation uses this very vector, the one that is checked and
    // stored below.
    args.tOrders = &lines;
    const CalculateOrderModel model = run(math.calc(h, args));
    const OrderFigures shown = OrderFiguresOf::of(h, model.includedTaxes, model.includedFees, {});
    // EXPECT_DOUBLE_EQ tolerates only the last few bits, so a total left unrounded, such as
    // 39.3012 for 39.30, would fail.
    EXPECT_DOUBLE_EQ(shown.total, c.total);
    // Nothing has been paid, so the whole total is still due.
    EXPECT_DOUBLE_EQ(shown.due, c.total);

    // The engine's own check of the order it holds.
    QCoro::waitFor(checker->checkMathOrder(MathOrderRecords::of(h, lines, {}, {}, QString(), false, std::nullopt, true)));
    EXPECT_EQ(log->entries, QStringList());

    // Stored and read back: the back office's answer lists the lines' tax
    // rows on the order as well.
    AddOrderArgs store;
    store.dOrder = h;
    store.tOrders = lines;
    // Reading the reply runs the installed math check, so a stored figure that disagrees shows up
    // in the log as well as in totalsum.
    const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(store));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
    EXPECT_DOUBLE_EQ(stored.value->dOrder.totalsum, c.total);
    EXPECT_EQ(log->entries, QStringList());

    // Calculated again from what was read back, as the payment screen does.
    AOrder read = *stored.value;
    // A separate vector, so that read.tOrders keeps the lines as they came back.
    std::vector<TOrder> again = read.tOrders;
    OrderCalcArgs recalc;
    recalc.tOrders = &again;
    const CalculateOrderModel reloaded = run(math.calc(read.dOrder, recalc));
    EXPECT_DOUBLE_EQ(OrderFiguresOf::of(read.dOrder, reloaded.includedTaxes, reloaded.includedFees, {}).total,
                     c.total);
  }
}

}  // namespace
