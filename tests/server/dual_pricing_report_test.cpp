/*
 * Checks the dual pricing report from stored orders to finished lines, and the query text it is
 * built on. The fixture loads one day of orders into the venue server's tables and makes this
 * terminal its client; repository() then wires the real report repository to the settings of a
 * test, and report() runs it and keys the lines by payment type name. The last two tests need no
 * server: they look only at what DualPricingQuery::text builds or refuses.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/reports/dual_pricing_report.h"
#include "server/core/core_server_functions.h"
#include "server/order_tables_fixture.h"

namespace {

// Sales point "sp-9" on 2025-03-10, card type "pt-card", cash type
// "pt-cash":
//   o-card (12:00): lines 52 + 52, taxes of 5 % and 3 % on them (5.20 and
//     3.12), two card payments 100 + 2 tip and 12.32 + 1 tip;
//   o-cash (20:00): one line of 104 without tax, paid 104 + 0.50 tip cash.
// Beside them orders that must not count: an open one, another sales
// point's and one of the day before, all paid by card.
std::vector<std::pair<QString, Json>> dualPricingDay() {
  // The creation time equals the closing time, so an order falls on the same side of a period by
  // either one.
  const auto order = [](const char* id, const char* closed, const char* dtclose, const char* point) {
    return Json{{"id", id},           {"closed", closed},          {"dtclose", dtclose},
                {"creationdt", dtclose}, {"idautomated_point", point}, {"mark_deleted", "0"}};
  };
  const auto line = [](const char* id, const char* order, const char* price) {
    return Json{{"id", id}, {"orderid", order}, {"price", price}, {"quantity", "1"}, {"mark_deleted", "0"}};
  };
  const auto tax = [](const char* id, const char* order, const char* percent, const char* amount) {
    return Json{{"id", id},           {"d_order_id", order}, {"tax_percent", percent},
                {"tax_amount", amount}, {"mark_deleted", "0"}};
  };
  // The tip is kept apart from the sum: p-1 is 100.00 with a tip of 2.00, 102.00 in all.
  const auto pay = [](const char* id, const char* order, const char* type, const char* sum, const char* tip) {
    return Json{{"id", id}, {"orderid", order}, {"pricetypeid", type}, {"sum", sum}, {"tip_amount", tip},
                {"mark_deleted", "0"}};
  };
  return {
      {QStringLiteral("s_types_of_payment"),
       Json::array({Json{{"id", "pt-card"}, {"name", "Card"}}, Json{{"id", "pt-cash"}, {"name", "Cash"}}})},
      {QStringLiteral("d_order"),
       Json::array({order("o-card", "1", "2025-03-10 12:00:00", "sp-9"),
                    order("o-cash", "1", "2025-03-10 20:00:00", "sp-9"),
                    order("o-open", "0", "2025-03-10 12:00:00", "sp-9"),
                    order("o-other", "1", "2025-03-10 12:00:00", "sp-2"),
                    order("o-before", "1", "2025-03-09 12:00:00", "sp-9")})},
      {QStringLiteral("t_order"),
       Json::array({line("l-1", "o-card", "52.00"), line("l-2", "o-card", "52.00"), line("l-3", "o-cash", "104.00"),
                    line("l-4", "o-open", "50.00"), line("l-5", "o-other", "70.00"),
                    line("l-6", "o-before", "90.00")})},
      {QStringLiteral("t_order_tax"),
       Json::array({tax("tx-1", "o-card", "5", "5.20"), tax("tx-2", "o-card", "3", "3.12"),
                    tax("tx-3", "o-open", "5", "2.50")})},
      {QStringLiteral("t_order_price_type"),
       Json::array({pay("p-1", "o-card", "pt-card", "100.00", "2.00"), pay("p-2", "o-card", "pt-card", "12.32", "1.00"),
                    pay("p-3", "o-cash", "pt-cash", "104.00", "0.50"), pay("p-4", "o-open", "pt-card", "50", "0"),
                    pay("p-5", "o-other", "pt-card", "70", "0"), pay("p-6", "o-before", "pt-card", "90", "0")})},
  };
}

// The report asked of this terminal's venue server (SQLite) with the given
// settings rows, as the tab's repository asks for it.
class DualPricingVenueServerTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    for (const auto& [table, rows] : dualPricingDay()) insert(table, rows);
    becomeItsClient();
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    // The same id as that of the record salesPoint gives below and of the orders that count.
    setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  }

  // Settings are the only thing that varies between tests; the sales point, with its card and cash
  // payment types, is fixed.
  DualPricingReportRepository repository(std::map<QString, QString> settings) {
    DualPricingReportRepository::Services s;
    s.setting = [settings](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      const auto it = settings.find(key);
      // A key the test leaves out gives no row at all, which is a different case from a row with
      // an empty value; the tests use both.
      if (it == settings.end()) co_return std::nullopt;
      CBaseConfig row;
      row.keyName = key;
      row.keyValue = it->second;
      co_return row;
    };
    s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> {
      SAutomatedPoint point;
      point.id = QStringLiteral("sp-9");
      // These two ids tell the card payments from the cash ones, and match the pricetypeid of the
      // stored payments.
      point.slipid = QStringLiteral("pt-card");
      point.cashid = QStringLiteral("pt-cash");
      co_return point;
    };
    s.endpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
    s.getReport = [](QString query) { return DBRemoteSourceImpl().getReport(std::move(query)); };
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    return DualPricingReportRepository(std::move(s));
  }

  std::map<QString, DualPricingReportModel> report(std::map<QString, QString> settings,
                                                   const QString& to = QStringLiteral("23:59:59")) {
    // Kept in a named variable until run() returns: the setting coroutine reads its captured map
    // from the closure the repository holds, not from a copy of its own.
    DualPricingReportRepository r = repository(std::move(settings));
    // BETWEEN includes both ends, so the default period takes in the whole day to its last second.
    const QString clause = QStringLiteral("d.dtclose BETWEEN '2025-03-10 00:00:00' AND '2025-03-10 ") + to +
                           QLatin1Char('\'');
    std::map<QString, DualPricingReportModel> lines;
    for (const DualPricingReportModel& m : run(r.getDualPricingReportData(clause))) lines[m.name] = m;
    return lines;
  }
};

struct DualPricingLine {
  // The tests fill this by position, so the order of the members is the order of the numbers in
  // each expectLine call.
  double origPriceTotal, taxMinusProcessingFee, tips, grossTotal, dualPriceFee, received;
};

void expectLine(const std::map<QString, DualPricingReportModel>& lines, const char* name, DualPricingLine want) {
  SCOPED_TRACE(name);
  const auto it = lines.find(QString::fromLatin1(name));
  // Ends only this helper when the line is missing, before the iterator is used; the calling test
  // goes on to its next check.
  ASSERT_NE(it, lines.end());
  const DualPricingReportModel& m = it->second;
  EXPECT_NEAR(m.origPriceTotal, want.origPriceTotal, 1e-9);
  EXPECT_NEAR(m.taxMinusProcessingFee, want.taxMinusProcessingFee, 1e-9);
  EXPECT_NEAR(m.tips, want.tips, 1e-9);
  EXPECT_NEAR(m.grossTotal, want.grossTotal, 1e-9);
  EXPECT_NEAR(m.dualPriceFee, want.dualPriceFee, 1e-9);
  EXPECT_NEAR(m.received, want.received, 1e-9);
}

// Order o-card has 2 lines, 2 taxes and 2 payments. Joined directly they would make 8 rows, with
// each payment counted 4 times and the tips of 3 becoming 12, so the expected amounts hold only if
// each table is summed by itself.
TEST_F(DualPricingVenueServerTest, EachAmountOfAnOrderCountsOnceWhateverItsLinesTaxesAndPayments) {
  // 4 % gives the fraction 4 / 104 = 0.0385, 0.04 at two digits; the price
  // without it is 104 / 1.04 = 100 in both lines.
  const auto lines = report({{"increase_price_percent", "4"}, {"cash_discount_percent", "10"}});
  ASSERT_EQ(lines.size(), 2u);
  // Taxes 8 % of 100, fee the increase inside the 112.32 paid (112.32 - 112.32 / 1.04),
  // received 115.32 - 4.32 - 10 % of the 3 tips.
  expectLine(lines, "Card", {100.00, 8, 3, 115.32, 4.32, 110.70});
  // The discount percent does not touch cash: the 0.50 tip stays whole and received equals the
  // gross 104.50. With no tax on the order the tax column is 0.
  expectLine(lines, "Cash", {100.00, 0, 0.50, 104.50, 0, 104.50});
}

TEST_F(DualPricingVenueServerTest, WithoutSettingsTheCardBaseIsTheFullPriceAndNothingIsTakenOff) {
  // Missing, zero, negative, non-numeric and empty settings must all act as 0 percent. The card
  // taxes are then 8 % of 104, which is 8.32, and received equals the gross. If the -5 were
  // applied to the 3 tips, received would be 115.47.
  for (const auto& settings : std::vector<std::map<QString, QString>>{
           {}, {{"increase_price_percent", "0"}, {"cash_discount_percent", "-5"}},
           {{"increase_price_percent", "four"}, {"cash_discount_percent", ""}}}) {
    const auto lines = report(settings);
    expectLine(lines, "Card", {104.00, 8.32, 3, 115.32, 0, 115.32});
  }
}

TEST_F(DualPricingVenueServerTest, APeriodWithCardPaymentsOnlyHasOneLine) {
  // The period ends before o-cash closes at 20:00, so a payment type without payments must give no
  // line, not a line of zeros.
  const auto lines = report({{"increase_price_percent", "4"}}, QStringLiteral("18:00:00"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.begin()->first, QStringLiteral("Card"));
}

TEST_F(DualPricingVenueServerTest, WithoutASalesPointRecordTheReportIsEmpty) {
  // The card and cash type ids are left unset, as there is no sales point record to take them
  // from.
  DualPricingQueryArgs args;
  args.clause = QStringLiteral("d.dtclose BETWEEN '2025-03-10 00:00:00' AND '2025-03-10 23:59:59'");
  args.salesPointId = QStringLiteral("sp-9");
  const Json rows = post(QStringLiteral("/getReport"), Json{{"query", DualPricingQuery::text(args).toStdString()}}).json();
  // Needed before the check for emptiness, because a null Json also counts as empty.
  ASSERT_TRUE(rows.is_array()) << rows.dump();
  EXPECT_TRUE(rows.empty());
}

TEST(DualPricingQueryTest, TheTextHoldsTheFractionsAndNoWordTheVenueServerRefuses) {
  DualPricingQueryArgs args;
  // Double quotes and NOW() are put in the clause on purpose: the finished text must pass the
  // server's own word check with them.
  args.clause = QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND NOW()");
  args.salesPointId = QStringLiteral("sp-9");
  args.cardTypeId = QStringLiteral("7");
  args.cashTypeId = QStringLiteral("3");
  args.increase = 0.04;
  args.increasePercent = 4;
  args.cashDiscount = 0.05;
  const QString text = DualPricingQuery::text(args);
  // The 100.0 matters: in SQLite 4 / 100 is a whole-number division and gives 0, which would leave
  // the price unchanged.
  EXPECT_TRUE(text.contains(QStringLiteral("(1 + 4 / 100.0)")));
  EXPECT_TRUE(text.contains(QStringLiteral("* 0.05, 3) AS received")));
  EXPECT_TRUE(text.contains(QStringLiteral("p.pricetypeid = '7'")));
  EXPECT_TRUE(text.contains(QStringLiteral("d.closed = 1 AND d.idautomated_point = 'sp-9'")));
  EXPECT_EQ(CoreServerFunctions::requestInjection(text), QStringList());
}

TEST(DualPricingQueryTest, AStoredIdThatIsNoIdIsRefusedBeforeAnyTextIsBuilt) {
  // Takes the arguments by value, and each case below alters one field of the same base, so a
  // throw can be put down to that field.
  const auto refused = [](DualPricingQueryArgs args) {
    EXPECT_THROW(DualPricingQuery::text(args), std::invalid_argument);
  };
  DualPricingQueryArgs args;
  args.clause = QStringLiteral("d.closed = 1");
  args.salesPointId = QStringLiteral("sp-9");
  DualPricingQueryArgs card = args;
  card.cardTypeId = QStringLiteral("1 OR 1=1");
  refused(card);
  DualPricingQueryArgs point = args;
  // The quote in this id would end the quoted literal that the id is placed in.
  point.salesPointId = QStringLiteral("x' OR '1'='1");
  refused(point);
  DualPricingQueryArgs clause = args;
  // Has as many closing brackets as opening ones, but closes one before it opens any, so comparing
  // the two counts would not find it.
  clause.clause = QStringLiteral("1 = 1) WHERE (1 = 1");
  refused(clause);
}

}  // namespace
