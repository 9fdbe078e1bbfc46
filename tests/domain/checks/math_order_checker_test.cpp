#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <limits>

#include "core/checks/system_data_checker.h"
#include "data/models/check_math_order.h"
#include "domain/checks/math_order_checker.h"
#include "domain/checks/payment_data.h"
#include "support/temp_profile.h"

// Report texts show as text when a comparison fails.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

// A clean stored order: one line of 10.0, header totals of 10.0, one guest.
MathOrderCheck cleanOrder() {
  MathOrderCheck check;
  check.header = Json{{"id", "101"},      {"idout", ""},         {"creationdt", "2026-01-15 12:00:00"},
                      {"subtotal", 10.0}, {"totalsum", 10.0},    {"discountsum", 0},
                      {"servicesum", 0},  {"svcdiscountsum", 0}, {"guestcount", 1},
                      {"closed", "0"}};
  check.lines = Json::array({Json{{"id", "1011"},
                                  {"name", "Soup"},
                                  {"itemid", "11"},
                                  {"dt", "2026-01-15 12:05:00"},
                                  {"sum", "10.0"},
                                  {"salesum", "10.0"},
                                  {"servicesum", "0.0"},
                                  {"quantity", "1.0"},
                                  {"discountsum", 0},
                                  {"refuse_id", "0"},
                                  {"t_order_tax", Json::array()}}});
  check.payments = Json::array();
  check.taxes = Json::array();
  check.reply = QStringLiteral("{}");
  return check;
}

Json orderTax(const char* taxId, double taxAmount, const char* taxPercent) {
  return Json{{"id", std::string("t") + taxId},
              {"d_order_id", "101"},
              {"t_order_id", "0"},
              {"tax_id", taxId},
              {"tax_amount", taxAmount},
              {"tax_percent", taxPercent},
              {"included", "0"},
              {"mark_deleted", "0"},
              {"fee_amount", 0},
              {"fee_percent", nullptr},
              {"src_tax_fee_id", "0"}};
}

class MathOrderCheckerTest : public ::testing::Test {
 protected:
  MathOrderChecker checker() {
    MathOrderCheckerHooks hooks;
    hooks.autoGratuity = [this]() -> QCoro::Task<std::optional<Json>> {
      std::optional<Json> type = gratuityType;
      co_return type;
    };
    hooks.setting = [this](QString key) -> QCoro::Task<Json> {
      Json value = key == "checkout.taxesandfees" ? paymentFees : Json("");
      co_return value;
    };
    hooks.tip = [this](QString id) -> QCoro::Task<std::optional<Json>> {
      askedTips << id;
      if (!tips.contains(id)) co_return std::nullopt;
      co_return Json{{"id", id.toStdString()}, {"percent", tips[id].toStdString()}};
    };
    hooks.taxType = [this](QString id) -> QCoro::Task<std::optional<Json>> {
      if (!taxTypes.contains(id.toStdString())) co_return std::nullopt;
      Json type = taxTypes[id.toStdString()];  // a copy: the task takes what it returns
      co_return type;
    };
    return MathOrderChecker(
        hooks, [] { return 2; },
        [this](QString message, QString details) -> QCoro::Task<> {
          logged << message;
          loggedDetails << details;
          co_return;
        });
  }

  void check(const MathOrderCheck& order) {
    MathOrderChecker c = checker();
    run(c.checkMathOrder(MathOrderChecker::read(order)));
  }

  static QString report(const QStringList& lines, bool temp = false) {
    QString text = (temp ? QStringLiteral("From temporary memory. ID ") : QStringLiteral("ID ")) + "101";
    for (qsizetype i = 0; i < lines.size(); ++i) text += QStringLiteral("\nTest %1. ").arg(i + 1) + lines[i];
    return text;
  }

  QMap<QString, QString> tips;
  std::optional<Json> gratuityType;
  Json paymentFees = Json("");
  Json taxTypes = Json::object();
  QStringList askedTips;
  QStringList logged;
  QStringList loggedDetails;
};

TEST_F(MathOrderCheckerTest, EachFaultOfAStoredOrderAddsItsReportLine) {
  taxTypes["5"] = Json{{"id", "5"}, {"value", 10}, {"type", "0"}};
  taxTypes["7"] = Json{{"id", "7"}, {"value", 5}, {"type", "0"}};
  taxTypes["9"] = Json{{"id", "9"}, {"value", 18}, {"type", "1"}};
  gratuityType = taxTypes["9"];
  // A fixed gratuity of 2.5 chosen for the order instead of the type's 18 %.
  const auto withGratuity = [](MathOrderCheck& o, double feeAmount) {
    Json row = orderTax("9", 0, "0");
    row["fee_amount"] = feeAmount;
    o.taxes.push_back(row);
    o.customAutoGratuity = Json{{"id", "77"}, {"key_value", R"({"isPercent":"false","value":"2.5"})"}};
    o.header["totalsum"] = 10.0 + feeAmount;
  };
  struct Case {
    const char* name;
    std::function<void(MathOrderCheck&)> change;
    QStringList lines;  // empty: nothing is logged
  };
  const Case cases[] = {
      {"clean order", [](MathOrderCheck&) {}, {}},
      {"subtotal only",
       [](MathOrderCheck& o) { o.header["subtotal"] = 12.0; },
       {"Subtotal of d_order (12.0) is not equal to sum of t_order(s) (10.0)"}},
      {"three decimals with two digits",
       [](MathOrderCheck& o) { o.header["discountsum"] = 1.005; },
       {"d_order.discountSum is not rounded to 2 digits after dot",
        "Discount sum of d_order (1.0) is not equal to discount sum of t_order(s) (0.0)"}},
      {"one decimal with two digits",
       [](MathOrderCheck& o) { o.header["discountsum"] = 1.5; },
       {"Discount sum of d_order (1.5) is not equal to discount sum of t_order(s) (0.0)"}},
      {"line removed twice",
       [](MathOrderCheck& o) {
         Json voidLine = o.lines[0];
         voidLine["id"] = "1012";
         voidLine["refuse_id"] = "1011";
         voidLine["quantity"] = "-2.0";
         voidLine["sum"] = "0.0";
         voidLine["salesum"] = "0.0";
         o.lines.push_back(voidLine);
       },
       {"There is a dublicate removed item. Total quantity of 1011 is less than zero."}},
      {"a line id met again after another line",
       [](MathOrderCheck& o) {
         Json other = o.lines[0];
         other["id"] = "1013";
         other["sum"] = "0.0";
         other["salesum"] = "0.0";
         Json again = other;
         again["id"] = "1011";
         again["name"] = "Soup again";
         o.lines.push_back(other);
         o.lines.push_back(again);
       },
       {"t_order.id is dublicated (1011), t_order.name: Soup again"}},
      {"weighed half unit counts as none",
       [](MathOrderCheck& o) {
         o.lines[0]["quantity"] = "0.5";
         o.lines[0]["discountsum"] = -1.0;
         o.lines[0]["salesum"] = "11.0";
         o.header["discountsum"] = -1.0;
         o.header["totalsum"] = 11.0;
       },
       {}},
      {"payment without tip id",
       [](MathOrderCheck& o) {
         o.payments.push_back(Json{{"sum", 10.0}});
       },
       {"Tip with null tipId not found"}},
      {"payments above the total",
       [](MathOrderCheck& o) {
         o.payments.push_back(Json{{"sum", 12.0}, {"tip_id", "0"}});
       },
       {"Total sum for d_order and tips (10.0, tips 0.0) is not equal to total sum of t_order_price_type(s) "
        "and "
        "tips (12.0, tips 0.0)"}},
      {"payments below the total",
       [](MathOrderCheck& o) {
         o.payments.push_back(Json{{"sum", 8.0}, {"tip_id", "0"}});
       },
       {}},
      {"two order-level taxes, each right",
       [](MathOrderCheck& o) {
         o.taxes.push_back(orderTax("5", 1.0, "10"));
         o.taxes.push_back(orderTax("7", 0.5, "5"));
         o.header["totalsum"] = 11.5;
       },
       {}},
      {"two order-level taxes, one wrong",
       [](MathOrderCheck& o) {
         o.taxes.push_back(orderTax("5", 1.0, "10"));
         o.taxes.push_back(orderTax("7", 0.7, "5"));
         o.header["totalsum"] = 11.7;
       },
       {"tax_amount of t_order_tax(0.7) is not equal to sum s_nds_type(0.5)"}},
      {"custom auto-gratuity as chosen", [&](MathOrderCheck& o) { withGratuity(o, 2.5); }, {}},
      {"custom auto-gratuity not as chosen",
       [&](MathOrderCheck& o) { withGratuity(o, 3.0); },
       {"fee_amount of t_order_tax(3.0) is not equal to sum s_nds_type(2.5)"}},
      {"payment fee carried by the header",
       [this](MathOrderCheck& o) {
         paymentFees = Json::array({Json{{"taxesandfeesid", "8"}}});
         Json fee = orderTax("8", 0, "0");
         fee["fee_amount"] = 0.5;
         o.taxes.push_back(fee);
         o.header["svcdiscountsum"] = 0.5;
         o.header["totalsum"] = 10.5;
       },
       {}},
      {"card terminal charged more",
       [](MathOrderCheck& o) {
         o.payments.push_back(
             Json{{"sum", 10.0},
                  {"tip_id", "0"},
                  {"tip_amount", 0},
                  {"payment_data",
                   R"({"valorTerminal":{"sale":{"tranAmount":1100,"tipAmount":0,"totalAmount":1100}}})"}});
       },
       {"Total sum for paymentData (11.0) is not equal to total sum of t_order_price_type (10.0)"}},
      {"tip chosen but not charged",
       [this](MathOrderCheck& o) {
         tips["3"] = "15";
         o.payments.push_back(Json{{"sum", 10.0}, {"tip_id", "3"}, {"tip_amount", 0}});
       },
       {"Tip amount of t_order_price_type (0.0) is incorrect. Chosen tip percent is 15.0"}},
      {"no guests, no creation time",
       [](MathOrderCheck& o) {
         o.header["guestcount"] = 0;
         o.header["creationdt"] = "0000-00-00 00:00:00";
       },
       {"d_order.creationdt is invalid: 0000-00-00 00:00:00",
        "creationdt for d_order (0000-00-00 00:00:00) is empty", "d_order.guest_count (0) <= 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    paymentFees = Json("");
    MathOrderCheck order = cleanOrder();
    c.change(order);
    check(order);
    if (c.lines.isEmpty()) {
      EXPECT_EQ(logged, QStringList());
    } else {
      EXPECT_EQ(logged, QStringList{report(c.lines)});
    }
  }
}

TEST_F(MathOrderCheckerTest, APaymentWithoutTipIdAsksForTipZero) {
  MathOrderCheck order = cleanOrder();
  order.payments.push_back(Json{{"sum", 10.0}});
  order.payments.push_back(Json{{"sum", 0.0}, {"tip_id", "0"}});
  check(order);
  EXPECT_EQ(askedTips, QStringList{"0"});
}

TEST_F(MathOrderCheckerTest, ATemporaryCheckReportsFromTemporaryMemory) {
  MathOrderCheck order = cleanOrder();
  order.isTemp = true;
  order.header["subtotal"] = 12.0;
  check(order);
  EXPECT_EQ(logged, QStringList{report(
                        {"Subtotal of d_order (12.0) is not equal to sum of t_order(s) (10.0)"}, true)});
}

TEST_F(MathOrderCheckerTest, ARejectedVoidEndsTheCheckWithOneInternalError) {
  MathOrderCheck order = cleanOrder();
  order.header["subtotal"] = 12.0;  // a finding that must not be reported with it
  order.payments.push_back(
      Json{{"sum", 10.0},
           {"tip_id", "0"},
           {"payment_data",
            R"({"netevia":{"sale":{"AuthAmt":"1000"},"voidt":{"ResultText":"DECLINED","AuthCode":"77"}}})"}});
  order.reply = QStringLiteral("{\"d_order\": {}}");
  check(order);
  EXPECT_EQ(logged, QStringList{"Internal error in CheckMathOrder. void not approved"});
  EXPECT_EQ(loggedDetails, QStringList{QString()});
}

TEST_F(MathOrderCheckerTest, TheReportAndTheReplyReachTheLogWithCardNumbersMasked) {
  MathOrderCheck order = cleanOrder();
  order.header["subtotal"] = 12.0;
  order.reply = QStringLiteral(
      "{\n    \"t_order_price_type\": [{\"payment_data\": \"{\\\"kaspi\\\":{\\\"sale\\\":{\\\"account\\\":"
      "\\\"4111111111111111\\\"}}}\"}]\n}");
  check(order);
  ASSERT_EQ(loggedDetails.size(), 1);
  EXPECT_FALSE(loggedDetails[0].contains("4111111111111111")) << loggedDetails[0].toStdString();
  EXPECT_TRUE(loggedDetails[0].contains("************1111")) << loggedDetails[0].toStdString();
}

TEST(PaymentDataTest, EachTerminalKindIsReadByItsOwnRules) {
  struct Case {
    const char* data;
    std::optional<PaymentData> expected;
    const char* error;  // the reading fails with this text
  };
  const Case cases[] = {
      {R"({"neteviaPinPad":{"sale":{"amount":"12.504","tips":1.5,"subtotal":11,"svcAmount":0,"tax":0}}})",
       PaymentData{12.5, 1.5}, nullptr},
      {R"({"neteviaPinPad":{"sale":{"amount":12.5,"tips":0,"subtotal":12.5,"svcAmount":0,"tax":0},"refund":{}}})",
       PaymentData{-12.5, 0}, nullptr},
      {R"({"neteviaPinPad":{"sale":{"amount":12.5,"tips":0,"subtotal":12.5,"svcAmount":0,"tax":0},"voidt":{}}})",
       std::nullopt, nullptr},
      {R"({"netevia":{"auth":{"AuthAmt":"1250","TipAmt":"150"}}})", PaymentData{12.5, 1.5}, nullptr},
      {R"({"netevia":{"auth":{"AuthAmt":"1250"},"addTip":{"AuthAmt":"1400","TipAmt":"150","ResultText":"APPROVED"}}})",
       PaymentData{14.0, 1.5}, nullptr},
      {R"({"netevia":{"auth":{"AuthAmt":"1250"},"addTip":{"ResultText":"DECLINED"}}})", std::nullopt,
       "AdjustTip not approved"},
      {R"({"netevia":{"auth":{"AuthAmt":"1250"},"voidt":{"ResultText":"APPROVAL 77","AuthCode":"77"}}})",
       std::nullopt, nullptr},
      {R"({"netevia":{"auth":{"AuthAmt":"1250"},"voidt":{"ResultText":"DECLINED","AuthCode":"77"}}})",
       std::nullopt, "void not approved"},
      {R"({"chargeanywhere":{"sale":{"AuthorizedAmount":20.0,"TipAmount":2.0,"ServiceFeeAmount":0,"TaxAmount":0}}})",
       PaymentData{20.0, 2.0}, nullptr},
      {R"({"FreedomPaxTerminal":{"sale":{"amount":9.5,"tips":0.5,"subtotal":9,"svcAmount":0,"tax":0}}})",
       PaymentData{9.5, 0.5}, nullptr},
      {R"({"valorTerminal":{"sale":{"tranAmount":1250,"tipAmount":150,"totalAmount":1400}}})",
       PaymentData{12.5, 1.5}, nullptr},
      {R"({"valorTerminal":{"sale":{"tranAmount":1250,"tipAmount":150,"totalAmount":"1400"}}})", std::nullopt,
       "\"totalAmount\" is not an integer"},
      {R"({"kaspi":{"sale":{"amount":12.5}}})", std::nullopt, nullptr},
      {R"({"someBank":{"sale":{"amount":12.5}}})", std::nullopt, nullptr},
      {R"({"netevia":{"refund":{}}})", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    if (c.error) {
      try {
        (void)PaymentData::parse(QString::fromUtf8(c.data), 2);
        ADD_FAILURE() << "no error";
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
      continue;
    }
    const std::optional<PaymentData> read = PaymentData::parse(QString::fromUtf8(c.data), 2);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (!read) continue;
    EXPECT_DOUBLE_EQ(read->amount, c.expected->amount);
    EXPECT_DOUBLE_EQ(read->tips, c.expected->tips);
  }
  EXPECT_THROW((void)PaymentData::parse(QStringLiteral("not json"), 2), std::exception);
}

}  // namespace

namespace {

// Equal, a NaN counting as equal to a NaN.
bool sameAmount(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
bool sameAmount(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || sameAmount(*a, *b));
}

void expectSameTax(const DtoCheckMathTOrderTax& a, const DtoCheckMathTOrderTax& b) {
  EXPECT_EQ(a.taxId, b.taxId);
  EXPECT_TRUE(sameAmount(a.taxAmount, b.taxAmount)) << a.taxAmount << " / " << b.taxAmount;
  EXPECT_TRUE(sameAmount(a.feeAmount, b.feeAmount));
  EXPECT_TRUE(sameAmount(a.taxPercent, b.taxPercent)) << a.taxPercent << " / " << b.taxPercent;
  EXPECT_TRUE(sameAmount(a.feePercent, b.feePercent));
  EXPECT_EQ(a.markDeleted, b.markDeleted);
  EXPECT_EQ(a.tOrderId, b.tOrderId);
  EXPECT_EQ(a.included, b.included);
  EXPECT_EQ(a.srcTaxFeeId, b.srcTaxFeeId);
}

void expectSameRecords(const MathOrderRecords& a, const MathOrderRecords& b) {
  EXPECT_EQ(a.header.id, b.header.id);
  EXPECT_EQ(a.header.idout, b.header.idout);
  EXPECT_EQ(a.header.creationdt, b.header.creationdt);
  EXPECT_TRUE(sameAmount(a.header.subtotal, b.header.subtotal));
  EXPECT_TRUE(sameAmount(a.header.totalSum, b.header.totalSum));
  EXPECT_TRUE(sameAmount(a.header.discountSum, b.header.discountSum));
  EXPECT_TRUE(sameAmount(a.header.serviceSum, b.header.serviceSum));
  EXPECT_TRUE(sameAmount(a.header.paymentFeeSum, b.header.paymentFeeSum));
  EXPECT_EQ(a.header.guestCount, b.header.guestCount);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    SCOPED_TRACE(i);
    const DtoCheckMathTOrder& x = a.lines[i];
    const DtoCheckMathTOrder& y = b.lines[i];
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.itemId, y.itemId);
    EXPECT_EQ(x.dt, y.dt);
    EXPECT_TRUE(sameAmount(x.sum, y.sum)) << x.sum << " / " << y.sum;
    EXPECT_TRUE(sameAmount(x.serviceSum, y.serviceSum)) << x.serviceSum << " / " << y.serviceSum;
    EXPECT_TRUE(sameAmount(x.saleSum, y.saleSum)) << x.saleSum << " / " << y.saleSum;
    EXPECT_EQ(x.quantity, y.quantity);
    EXPECT_TRUE(sameAmount(x.discountSum, y.discountSum));
    EXPECT_EQ(x.refuseId, y.refuseId);
    EXPECT_EQ(x.isVoid, y.isVoid);
    ASSERT_EQ(x.taxes.size(), y.taxes.size());
    for (std::size_t t = 0; t < x.taxes.size(); ++t) expectSameTax(x.taxes[t], y.taxes[t]);
  }
  ASSERT_EQ(a.orderTaxes.size(), b.orderTaxes.size());
  for (std::size_t t = 0; t < a.orderTaxes.size(); ++t) expectSameTax(a.orderTaxes[t], b.orderTaxes[t]);
  ASSERT_EQ(a.payments.size(), b.payments.size());
  for (std::size_t p = 0; p < a.payments.size(); ++p) {
    EXPECT_TRUE(sameAmount(a.payments[p].tipAmount, b.payments[p].tipAmount));
    EXPECT_TRUE(sameAmount(a.payments[p].sum, b.payments[p].sum));
    EXPECT_EQ(a.payments[p].tipId, b.payments[p].tipId);
    EXPECT_EQ(a.payments[p].paymentData, b.payments[p].paymentData);
  }
  EXPECT_EQ(a.reply, b.reply);
  EXPECT_EQ(a.isTaxExempt, b.isTaxExempt);
  ASSERT_EQ(a.autoGratuityDetails.has_value(), b.autoGratuityDetails.has_value());
  if (a.autoGratuityDetails) {
    EXPECT_EQ(a.autoGratuityDetails->id, b.autoGratuityDetails->id);
    EXPECT_EQ(a.autoGratuityDetails->value, b.autoGratuityDetails->value);
  }
  EXPECT_EQ(a.isTemp, b.isTemp);
}

TOrderTax mathRecordsTax(const char* taxId, double amount, double percent, std::optional<double> feePercent,
                         std::optional<QString> source) {
  TOrderTax tax;
  tax.id = QStringLiteral("tx") + taxId;
  tax.d_order_id = QStringLiteral("101");
  tax.t_order_id = QStringLiteral("1");
  tax.tax_id = QString::fromLatin1(taxId);
  tax.tax_amount = amount;
  tax.tax_percent = percent;
  tax.fee_amount = amount / 2;
  tax.fee_percent = feePercent;
  tax.src_tax_fee_id = std::move(source);
  tax.included = QStringLiteral("1");
  tax.mark_deleted = QStringLiteral("0");
  return tax;
}

TOrder mathRecordsLine(const char* id, double quantity, double sum, const char* refuse) {
  TOrder line;
  line.id = QString::fromLatin1(id);
  line.name = QStringLiteral("Dish ") + line.id;
  line.itemid = QStringLiteral("2008");
  line.dt = QStringLiteral("2026-01-15 12:05:00");
  line.quantity = quantity;
  line.sum = sum;
  line.salesum = sum;
  line.refuse_id = QString::fromLatin1(refuse);
  return line;
}

}  // namespace

// The order on screen is checked from its own values, the stored orders
// from their JSON forms: both must come to the same records, or the two
// checks would judge one order differently.
TEST(MathOrderRecordsTest, TheOrdersOwnValuesReadAsTheirJsonForms) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<TOrder> lines;
  TOrder plain = mathRecordsLine("1", 2.7, 0.1 + 0.2, "0");
  plain.servicesum = 1.25;
  plain.t_order_tax = {mathRecordsTax("5", 0.125, 12.5, 2.5, QStringLiteral("9")),
                       mathRecordsTax("7", 1.0 / 3, 0, std::nullopt, std::nullopt)};
  lines.push_back(plain);
  TOrder unnamed = mathRecordsLine("", -1.5, -4.5, " 1 ");  // a line without an id goes out without one
  unnamed.t_order_tax = {mathRecordsTax("5", 0.5, 12.5, std::nullopt, QStringLiteral("0"))};
  unnamed.discountsum = 2.25;
  lines.push_back(unnamed);
  TOrder extremes = mathRecordsLine("3", 0, 1e-7, "null");
  extremes.servicesum = 1e16;
  extremes.salesum = std::nan("");
  extremes.discountsum = -0.0;
  lines.push_back(extremes);
  TOrder unbounded = mathRecordsLine("4", 1e3, inf, "");
  unbounded.salesum = -inf;
  unbounded.modifiers = {mathRecordsLine("4a", 1, 0.5, "0")};  // each line stands alone
  lines.push_back(unbounded);

  TOrderPriceType card;
  card.sum = 10;
  card.tip_amount = 1.5;
  card.tip_id = QStringLiteral("t1");
  card.payment_data = QStringLiteral("{\"x\":1}");
  const std::vector<TOrderPriceType> payments = {card, TOrderPriceType{}};
  const std::vector<TOrderTax> taxes = {mathRecordsTax("5", 0.625, 12.5, 1, QStringLiteral("9"))};
  RTableDetail gratuity;
  gratuity.id = QStringLiteral("g1");
  gratuity.key_value = QStringLiteral("{\"reason\":\"party\"}");

  struct Case {
    const char* name;
    std::optional<QString> idout;
    qint64 guests;
    double discount;
    bool exempt;
    bool withGratuity;
  };
  const Case cases[] = {{"unnumbered", std::nullopt, 1, 0, false, false},
                        {"numbered with a gratuity", QStringLiteral("17"), 3, 1.5, true, true},
                        {"empty number", QStringLiteral(""), 0, -2, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DOrder header = DOrder::empty();
    header.id = QStringLiteral("101");
    header.idout = c.idout;
    header.creationdt = QStringLiteral("2026-01-15 12:00:00");
    header.subtotal = 10.3;
    header.totalsum = 11.0;
    header.servicesum = 0.7;
    header.discountsum = c.discount;
    header.serviceFeeSum = 0.35;
    header.guestcount = c.guests;
    const std::optional<RTableDetail> changeRow = c.withGratuity ? std::optional(gratuity) : std::nullopt;

    std::vector<MathOrderCheck> sent;
    SystemDataChecker::instance().setMathChecker([&](const MathOrderCheck& check) { sent.push_back(check); });
    CheckMathOrder::check(header, lines, payments, taxes, QStringLiteral("{}"), c.exempt, changeRow, true);
    SystemDataChecker::instance().resetForTests();
    ASSERT_EQ(sent.size(), 1u);

    expectSameRecords(MathOrderRecords::of(header, lines, payments, taxes, QStringLiteral("{}"), c.exempt, changeRow, true),
                      MathOrderChecker::read(sent.front()));
  }
}
