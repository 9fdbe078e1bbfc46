/*
 * Checks how the daily report models read rows of JSON, mostly with figures given as text, and how
 * they write those figures out for the printer. Each test passes rows through a model's fromJson
 * and then compares either the fields it filled or the result of toPrinterJson. Printer maps are
 * keyed by localized label, so the fixture loads English before each test and the helpers look
 * labels up in the same shared localization. Tests that run through a table of cases put the case
 * name in a trace, which tells which row a failure belongs to.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "domain/reports/daily_report_models.h"

namespace {

QString label(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }
// Gives the UTF-8 label under which a figure stands in a printer map. The text depends on the
// language loaded at the moment of the call, so call it only after SetUp.
std::string key(const char* message) { return json::utf8(label(message)); }

class DailyReportModelsTest : public ::testing::Test {
 protected:
  // The localization is one shared instance, so the language is set for each test rather than left
  // to whatever ran before.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_F(DailyReportModelsTest, CountsAndAmountsReadFromTextsAsTheRulesSay) {
  struct Case {
    const char* name;
    Json row;
    int refunds, removed, discounts;
    double refundSum;
  };
  // Counts are cut, not rounded: "1.500" gives 1. Cases that leave refund_sum out expect 0 for it,
  // so a missing sum reads like a missing count.
  const Case cases[] = {
      {"whole texts", Json{{"refund_quantity", "2"}, {"remove_quantity", "3"}, {"discount_quantity", "1"},
                           {"refund_sum", "-12.50"}},
       2, 3, 1, -12.5},
      {"decimal counts keep their whole part",
       Json{{"refund_quantity", "1.0"}, {"remove_quantity", "1.500"}, {"discount_quantity", "4.0"}}, 1, 1, 4, 0},
      {"null, empty and unreadable are zero",
       Json{{"refund_quantity", nullptr}, {"remove_quantity", ""}, {"discount_quantity", "abc"}, {"refund_sum", "x"}},
       0, 0, 0, 0},
      {"missing keys are zero", Json::object(), 0, 0, 0, 0},
      // A removal is stored as a counter-line of negative quantity.
      {"removals stored negative count what was removed", Json{{"remove_quantity", "-3.0"}, {"remove_sum", "-7.50"}},
       0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VoidsDiscountsModel m = VoidsDiscountsModel::fromJson(c.row);
    EXPECT_EQ(m.refundCount, c.refunds);
    EXPECT_EQ(m.removedItems, c.removed);
    EXPECT_EQ(m.discountCount, c.discounts);
    EXPECT_DOUBLE_EQ(m.refundSum, c.refundSum);
    // The amount removed is held without a minus: a remove_sum of "-7.50" must not come through as
    // negative. Cases without that key pass with zero.
    EXPECT_GE(m.removedItemsAmount, 0);
  }
}

TEST_F(DailyReportModelsTest, StrictFieldsRefuseWhatIsNoText) {
  // A complete row that the model accepts. The null cases below change one field in a copy of it,
  // so a throw can be traced to that field alone.
  const Json employee{{"employeeid", "7"}, {"fio", "Ann"},     {"count_orders", "2"},  {"net_sales_sum", "20"},
                      {"avg_check", "10"}, {"gross_sum", "22"}, {"tips_sum", "0"},      {"gratuity_sum", "0"},
                      {"guest_count", "2"}};
  // Proves the base row good first; otherwise the throws below could come from something else in
  // it.
  EXPECT_NO_THROW(EmployeeSummaryModel::fromJson(employee, Json::array(), Json::object(), QString()));
  for (const char* field : {"count_orders", "net_sales_sum", "guest_count", "fio"}) {
    Json row = employee;
    row[field] = nullptr;
    // Null is refused here, unlike in the voids and discounts counts, where null reads as zero.
    EXPECT_THROW(EmployeeSummaryModel::fromJson(row, Json::array(), Json::object(), QString()), std::invalid_argument)
        << field;
  }
  EXPECT_THROW(SalesTaxesSummaryModel::fromJson(Json{{"total_net", 5}}), std::invalid_argument);
  EXPECT_THROW(TaxSum::fromJson(Json{{"nds_type_name", "VAT"}, {"nds_type_type", 0}}), std::invalid_argument);
  // A deduction that is no number stops the model instead of counting as zero, which would change
  // the tips paid out without notice.
  EXPECT_THROW(EmployeeSummaryModel::fromJson(employee, Json::array(), Json{{"tips_deduction", "ten"}}, QString()),
               std::invalid_argument);
}

TEST_F(DailyReportModelsTest, EmployeeTipsOutAndCashEntry) {
  struct Case {
    const char* name;
    const char* tips;
    // A percentage taken off the tips: 50 less 10 percent leaves 45, and 8 less 50 percent leaves
    // 4.
    const char* deduction;
    const char* cash;  // the cash payment row's total; none: no cash row
    double tipsOut;
    const char* lastLabel;
    const char* lastValue;
  };
  // The closing entry is the gap between tips out and cash. With 45 owed and 30 in cash, 15 is
  // paid out; with 10 owed and 25 in cash, 15 is dropped. When both are 10 there is no such entry
  // and the tips out line itself comes last.
  const Case cases[] = {
      {"cash below tips out pays out", "50", "10", "30", 45, "reportsContentCashPayout", "$ 15.00"},
      {"cash above tips out drops", "10", "0", "25", 10, "reportsContentCashDrop", "$ 15.00"},
      {"no cash row pays the tips out", "8", "50", nullptr, 4, "reportsContentCashPayout", "$ 4.00"},
      {"nothing to pay or drop", "10", "0", "10", 10, "reportsContentTipsOut", "$ 10.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json row{{"employeeid", "7"}, {"fio", "Ann"},     {"count_orders", "1.0"}, {"net_sales_sum", "40"},
                   {"avg_check", "40"}, {"gross_sum", "44"}, {"tips_sum", c.tips},    {"gratuity_sum", "0"},
                   {"guest_count", "2"}};
    // The card row is there in each case, so its 14 would upset the expected payout or drop if it
    // were counted as cash.
    Json payments = Json::array(
        {Json{{"employeeid", "7"}, {"payment_id", "2"}, {"payment_name", "Card"}, {"total_sum", "14"}}});
    if (c.cash)
      payments.push_back(Json{{"employeeid", "7"}, {"payment_id", "1"}, {"payment_name", "Cash"}, {"total_sum", c.cash}});
    // The last argument equals the payment_id of the cash row, not that of the card row.
    const EmployeeSummaryModel m =
        EmployeeSummaryModel::fromJson(row, payments, Json{{"tips_deduction", c.deduction}}, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(m.tipsOut, c.tipsOut);
    EXPECT_EQ(m.orderCount, 1);
    // The checks on the first and last entries need Json to keep keys in insertion order; sorted
    // keys would put "Card" ahead of "Name".
    const Json map = m.toPrinterJson();
    // The block opens with the name under the report's own "Name" label.
    EXPECT_EQ(map.begin().key(), key("reportsContentName"));
    EXPECT_EQ(map.begin().value(), "Ann");
    EXPECT_EQ(map[key("reportsContentOrderCount")], 1);
    // Payments are keyed by their name as it stands in the row, not by a localized label.
    EXPECT_EQ(map["Card"], "$ 14.00");
    const auto last = std::prev(map.end());
    EXPECT_EQ(last.key(), key(c.lastLabel));
    EXPECT_EQ(*last, c.lastValue);
  }
}

TEST_F(DailyReportModelsTest, PrinterMapsKeepOnlyFiguresWorthPrinting) {
  // -0.001 rounds to zero at two digits, and the minus must go with it, or "$ -0.00" would be
  // printed.
  PaymentMethodSummaryModel nearZero =
      PaymentMethodSummaryModel::fromJson(Json{{"payment_id", "1"}, {"payment_name", "Cash"}, {"total_sum", "-0.001"}});
  EXPECT_EQ(nearZero.toPrinterJson()["value"], "$ 0.00");
  // The refund arrives negative and is added: 30 + (-12.5) = 17.5.
  const PaymentMethodSummaryModel net = PaymentMethodSummaryModel::fromJson(
      Json{{"payment_id", "1"}, {"payment_name", "Cash"}, {"total_sum", "30"}, {"refund_sum", "-12.5"}});
  EXPECT_DOUBLE_EQ(net.amount, 17.5);

  const Json voids = VoidsDiscountsModel::fromJson(Json{{"refund_quantity", "1"}, {"refund_sum", "-12.5"},
                                                        {"discount_quantity", "1"}, {"discount_sum", "-3"},
                                                        {"remove_quantity", "1.500"}})
                         .toPrinterJson();
  EXPECT_EQ(voids[key("reportsContentRefundCount")], 1);
  EXPECT_EQ(voids[key("reportsContentRefundSum")], "$ -12.50");
  EXPECT_EQ(voids[key("reportsContentRemovedItems")], 1);
  EXPECT_EQ(voids[key("reportsContentDiscounts")], 1);
  // A discount sum of -3 yields no amount line, while the refund sum above is printed with its
  // minus.
  EXPECT_FALSE(voids.contains(key("reportsContentDiscountAmount")));

  const Json taxes = TaxesFeesSummaryModel::fromJson(Json{{"tax_exempt_count", "2"}, {"tax_exempt_sum", nullptr}},
                                                     Json::array({Json{{"nds_type_name", "VAT"},
                                                                       {"nds_type_sum", "3.5"},
                                                                       {"nds_type_type", "0"}},
                                                                  Json{{"nds_type_name", nullptr},
                                                                       {"nds_type_sum", "0"},
                                                                       {"nds_type_type", nullptr}}}))
                         .toPrinterJson();
  // Stops the test before the indexing below could run past the end. The exempt count stays
  // although its sum is null, and the tax row with a zero sum gives no entry.
  ASSERT_EQ(taxes.size(), 2u);
  EXPECT_EQ(taxes[0], (Json{{"name", "VAT"}, {"value", "$ 3.50"}}));
  EXPECT_EQ(taxes[1], (Json{{"name", key("reportsContentTaxExemptCount")}, {"value", 2}}));

  // The two trailing arguments come out as the comps count and amount. The null average check
  // leaves no line.
  const Json audit = AuditSummaryModel::fromJson(Json{{"open_order_count", "2.0"}, {"average_check_sum", nullptr},
                                                      {"order_count", "3"}},
                                                 2, 12.5)
                         .toPrinterJson();
  EXPECT_EQ(audit[key("reportsContentOpenOrdersCount")], 2);
  EXPECT_EQ(audit[key("reportsContentComps")], 2);
  EXPECT_EQ(audit[key("reportsContentCompsAmount")], "$ 12.50");
  EXPECT_FALSE(audit.contains(key("reportsContentAvgCheck")));

  const Json sales = SalesTaxesSummaryModel::fromJson(Json{{"total_net", "-4"}, {"gross_sum", "10"}, {"tips_sum", "0"},
                                                           {"tips_refund_sum", "0"}, {"tax_sum", "1"}})
                         .toPrinterJson();
  // A negative net and two zero tip figures are left out, so two entries remain, gross sales among
  // them.
  EXPECT_EQ(sales.size(), 2u);
  EXPECT_EQ(sales[key("reportsContentGrossSales")], "$ 10.00");

  // A tip given back is stored as a negative tip on the refund's row: the
  // overview shows it beside the tips taken, so the two add up to the tips
  // kept; none given back, no line.
  struct TipsCase {
    const char* given;
    // Null means that the line must be absent.
    const char* refundLine;
  };
  // What counts is the amount after rounding, not its sign: -0.004 becomes zero and is dropped,
  // while 1.5 is shown although it is positive.
  for (const TipsCase& c : {TipsCase{"-4", "$ -4.00"}, TipsCase{"-0.004", nullptr}, TipsCase{"0", nullptr},
                            TipsCase{"1.5", "$ 1.50"}}) {
    SCOPED_TRACE(c.given);
    const Json tips = SalesTaxesSummaryModel::fromJson(Json{{"total_net", "20"}, {"gross_sum", "20"},
                                                            {"tips_sum", "4"}, {"tips_refund_sum", c.given},
                                                            {"tax_sum", "0"}})
                          .toPrinterJson();
    EXPECT_EQ(tips[key("reportsContentTips")], "$ 4.00");
    // The fallback text makes a missing line fail as a plain mismatch; operator[] on a const Json
    // must not be used with a key that is absent.
    if (c.refundLine)
      EXPECT_EQ(tips.value(key("reportsContentTipsRefund"), std::string("(none)")), c.refundLine);
    else
      EXPECT_FALSE(tips.contains(key("reportsContentTipsRefund")));
  }
}

}  // namespace
