/*
 * Tests the dual pricing report from the row model, through the repository that reads answers and
 * settings, up to the state machine that fetches rows for a period. Reading an answer is a plain
 * call, while the settings are coroutines run to their end with waitFor. The state machine's
 * fetches are numbered and held until released reaches their number, which lets two of them
 * overlap. The localization is shared by the whole process, so the test that switches languages
 * goes back to English at its end.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <map>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/reports/dual_pricing_report.h"
#include "support/wait_bound.h"

namespace {

TEST(DualPricingReportModelTest, ANameThatIsNoTextIsRefusedAndANumberThatIsNoneReadsAsZero) {
  // Amounts may come as text or as numbers. "n/a" and null both give zero instead of an error.
  const DualPricingReportModel read = DualPricingReportModel::fromJson(
      Json{{"name", "Card"}, {"grosstotal", "115.32"}, {"dualpricefee", 4.32}, {"received", "n/a"},
           {"tips", nullptr}, {"origpricetotal", "100"}});
  EXPECT_EQ(read.name, QStringLiteral("Card"));
  EXPECT_DOUBLE_EQ(read.grossTotal, 115.32);
  EXPECT_DOUBLE_EQ(read.dualPriceFee, 4.32);
  EXPECT_DOUBLE_EQ(read.received, 0);
  EXPECT_DOUBLE_EQ(read.tips, 0);
  EXPECT_DOUBLE_EQ(read.taxMinusProcessingFee, 0);
  EXPECT_DOUBLE_EQ(read.origPriceTotal, 100);

  // A missing name and a null one share the same placeholder, but a name that is a number is
  // refused rather than turned into text.
  for (const Json& unnamed : {Json{{"grosstotal", "1"}}, Json{{"name", nullptr}}})
    EXPECT_EQ(DualPricingReportModel::fromJson(unnamed).name, QStringLiteral("Unknown Name"));
  EXPECT_THROW(DualPricingReportModel::fromJson(Json{{"name", 7}}), std::invalid_argument);
}

TEST(DualPricingReportModelTest, AnAnswerThatIsNoListFailsWithTheServersTextOrTheReportsOwn) {
  EXPECT_EQ(DualPricingReportRepository::read(Json::array({Json{{"name", "Cash"}}})).size(), 1u);
  EXPECT_TRUE(DualPricingReportRepository::read(Json::array()).empty());
  // A message text in the answer becomes the exception's text. A null message, an object without
  // one, a bare string and no answer at all fall back to the report's own sentence.
  const std::pair<std::optional<Json>, const char*> failures[] = {
      {Json{{"message", "no such column: tax_percent"}}, "no such column: tax_percent"},
      {Json{{"message", nullptr}}, "Failed to fetch dual pricing report data"},
      {Json{{"error", true}}, "Failed to fetch dual pricing report data"},
      {Json("text"), "Failed to fetch dual pricing report data"},
      {std::nullopt, "Failed to fetch dual pricing report data"},
  };
  for (const auto& [answer, text] : failures) {
    try {
      DualPricingReportRepository::read(answer);
      // Reached only when read returns without throwing; without this line such a case would pass
      // unnoticed.
      ADD_FAILURE() << "read " << (answer ? answer->dump() : "nothing");
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
}

// The report's own refusal is read in the language in force; the log keeps
// the English.
TEST(DualPricingReportModelTest, TheReportsOwnFailureIsShownInEachLanguage) {
  // The failure is caught once and then shown in several languages, which proves that its wording
  // is chosen when it is displayed and not when it is thrown.
  std::exception_ptr failure;
  try {
    DualPricingReportRepository::read(Json("text"));
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  const QString english = QStringLiteral("Failed to fetch dual pricing report data");
  for (const char* language : {"es", "kk", "ru", "uz", "zh"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    const QString shown = ExceptionUtils::operatorText(failure);
    EXPECT_FALSE(shown.isEmpty()) << language;
    EXPECT_NE(shown, english) << language;
    // The description stays English whatever language is loaded.
    EXPECT_EQ(ExceptionUtils::describe(failure), english) << language;
  }
  // Puts English back for the tests that follow in the same process.
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(ExceptionUtils::operatorText(failure), english);
}

TEST(DualPricingReportModelTest, TheFractionsComeFromPositiveSettingsOnly) {
  struct Case {
    const char* increase;
    const char* discount;
    double increaseFraction, discountFraction;
  };
  // The increase becomes its share of the raised price, p / (100 + p), rounded to two decimals.
  // The discount is simply p / 100 and keeps its third decimal, so 2.5 gives 0.025. Zero,
  // negative, unreadable, empty and absent settings all give 0.
  const Case cases[] = {
      {"4", "5", 0.04, 0.05},      // 4 / 104 = 0.0385 at two digits
      {"3.5", "2.5", 0.03, 0.025},  // 3.5 / 103.5 = 0.0338
      {"0", "-1", 0, 0},
      {"x", "", 0, 0},
      {nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    std::map<QString, const char*> rows{{QStringLiteral("increase_price_percent"), c.increase},
                                        {QStringLiteral("cash_discount_percent"), c.discount}};
    DualPricingReportRepository::Services s;
    // The map is captured by value, so the service does not depend on the loop's local. at()
    // throws for a key not listed, so asking for another setting fails the test.
    s.setting = [rows](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      const char* value = rows.at(key);
      if (!value) co_return std::nullopt;
      CBaseConfig row;
      row.keyValue = QString::fromLatin1(value);
      co_return row;
    };
    DualPricingReportRepository repository(std::move(s));
    // A null pointer cannot be used as the trace text, hence the substitute.
    SCOPED_TRACE(c.increase ? c.increase : "none");
    // The tolerance is far too small to let the unrounded 0.0385 pass for 0.04.
    EXPECT_NEAR(QCoro::waitFor(repository.getIncreasePricePercentDecimal()), c.increaseFraction, 1e-12);
    EXPECT_NEAR(QCoro::waitFor(repository.getCashDiscountPercentDecimal()), c.discountFraction, 1e-12);
  }
}

// Answers each fetch when the test releases it, so fetches can overlap.
class DualPricingReportBlocTest : public ::testing::Test {
 protected:
  // Server time is fixed and shift mode is off, so the clause does not depend on the day the test
  // runs.
  void SetUp() override {
    DualPricingReportBloc::Services s;
    s.clause.serverTime = []() -> QCoro::Task<QDateTime> { co_return QDateTime(QDate(2025, 3, 10), QTime(18, 0)); };
    s.clause.shiftMode = [] { return false; };
    s.rows = [this](QString clause) -> QCoro::Task<std::vector<DualPricingReportModel>> {
      // Fetch n takes its number before waiting and goes on once released is at least n. The
      // number ends up in the row's name, which shows whose rows the state holds.
      const int mine = ++started;
      clauses.push_back(clause);
      while (mine > released) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      if (failure) std::rethrow_exception(failure);
      DualPricingReportModel row;
      row.name = QStringLiteral("fetch %1").arg(mine);
      co_return std::vector<DualPricingReportModel>{row};
    };
    bloc = std::make_unique<DualPricingReportBloc>(std::move(s));
  }

  // The default argument is evaluated at the call, so the location handed on is the test's own
  // line and not this one. Nothing is returned, so tests check the status again where later steps
  // rely on it.
  void settle(DualPricingReportStatus status, std::source_location where = std::source_location::current()) {
    waitUntilHolds([&] { return bloc->state().status == status; }, where);
  }

  std::unique_ptr<DualPricingReportBloc> bloc;
  int started = 0, released = 0;
  std::vector<QString> clauses;
  std::exception_ptr failure;
};

TEST_F(DualPricingReportBlocTest, OnlyTheFetchAskedForLastIsShownWithItsPeriod) {
  bloc->add(DualPricingReportFetch{});
  // The first fetch must have its number before the second is added, or "fetch 2" might not be the
  // later one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return started == 1; }, 5000));
  const QDateTime from(QDate(2025, 3, 1), QTime(0, 0)), to(QDate(2025, 3, 2), QTime(23, 59, 59));
  bloc->add(DualPricingReportFetch{from, to});
  ASSERT_TRUE(QTest::qWaitFor([&] { return started == 2; }, 5000));
  released = 2;
  settle(DualPricingReportStatus::loaded);
  QTest::qWait(30);  // the first fetch's answer has come in by now
  ASSERT_EQ(bloc->state().status, DualPricingReportStatus::loaded);
  // Guards the access to rows[0].
  ASSERT_EQ(bloc->state().rows.size(), 1u);
  EXPECT_EQ(bloc->state().rows[0].name, QStringLiteral("fetch 2"));
  EXPECT_EQ(bloc->state().fromDate, from);
  EXPECT_EQ(bloc->state().toDate, to);
  // Index 1 is the second fetch's clause, which must carry the start of the chosen period.
  EXPECT_TRUE(clauses[1].contains(QStringLiteral("2025-03-01 00:00:00")));
}

TEST_F(DualPricingReportBlocTest, AFailedFetchEndsInTheErrorState) {
  // Stored as an exception_ptr so that the fetch can rethrow an exception of whatever type a test
  // picks.
  failure = std::make_exception_ptr(std::runtime_error("Failed to fetch dual pricing report data"));
  released = 1;
  bloc->add(DualPricingReportFetch{});
  settle(DualPricingReportStatus::error);
  EXPECT_EQ(bloc->state().status, DualPricingReportStatus::error);
  EXPECT_TRUE(bloc->state().rows.empty());
}

}  // namespace
