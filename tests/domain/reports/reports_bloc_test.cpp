/*
 * Runs a ReportsBloc over a repository whose settings reader is a lambda on an in-memory map, and
 * checks the state the bloc comes to rest in. A test builds a bloc, passes it to settled(), which
 * sends one fetch and waits for loaded or error, and then asserts on the returned copy of the
 * state.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "domain/reports/reports_bloc.h"
#include "support/wait_bound.h"

namespace {

using Settings = std::map<QString, QString>;

// The lambda keeps its own copy of the map, so the repository may outlive the caller's. With fails
// set, the throw happens inside the coroutine and reaches the code that awaits the task.
std::shared_ptr<ReportsBlocRepositoryImpl> repositoryOver(Settings settings, bool fails = false) {
  return std::make_shared<ReportsBlocRepositoryImpl>(
      [settings, fails](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
        if (fails) throw std::runtime_error("the settings table is gone");
        const auto found = settings.find(key);
        // A key that is not stored gives no row at all, which differs from a row holding an empty
        // text; the cases "neither stored" and "empty" cover one each.
        if (found == settings.end()) co_return std::nullopt;
        CBaseConfig row;
        row.keyName = key;
        row.keyValue = found->second;
        co_return row;
      });
}

// Meant for a bloc that has not fetched yet: one already loaded would meet the condition before
// the new fetch is done. The default argument is evaluated at the call, so where points into the
// calling test.
ReportsState settled(ReportsBloc& bloc, std::source_location where = std::source_location::current()) {
  bloc.add(ReportsEventFetch{});
  waitUntilHolds(
      [&] {
        return bloc.state().status == ReportsStatus::loaded || bloc.state().status == ReportsStatus::error;
      },
      where);
  return bloc.state();
}

TEST(ReportsBlocTest, DualPricingIsOfferedWhenEitherSettingHoldsAPercentAboveZero) {
  struct Case {
    const char* name;
    Settings settings;
    bool dualPricing;
  };
  // One percent above zero is enough: 0 with 3.5 gives true. Unreadable, empty and negative texts
  // count as no percent and still end in loaded, not in error.
  const Case cases[] = {
      {"price raised", {{"cash_discount_percent", "0"}, {"increase_price_percent", "3.5"}}, true},
      {"cash discount only", {{"cash_discount_percent", "2"}}, true},
      {"blanks around", {{"increase_price_percent", " 1.25 "}}, true},
      {"neither stored", {}, false},
      {"no numbers", {{"cash_discount_percent", "abc"}, {"increase_price_percent", "abc"}}, false},
      {"zero and below", {{"cash_discount_percent", "0"}, {"increase_price_percent", "-3"}}, false},
      {"empty", {{"cash_discount_percent", ""}, {"increase_price_percent", ""}}, false},
  };
  for (const Case& c : cases) {
    ReportsBloc bloc(repositoryOver(c.settings));
    const ReportsState state = settled(bloc);
    EXPECT_EQ(state.status, ReportsStatus::loaded) << c.name;
    EXPECT_EQ(state.showDualPricing, c.dualPricing) << c.name;
  }
}

TEST(ReportsBlocTest, AFailedSettingsReadShowsTheFailureInsteadOfTheTabs) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The stored 5 would switch dual pricing on if it were read, so the false below comes from the
  // failure and not from the data.
  ReportsBloc bloc(repositoryOver({{"cash_discount_percent", "5"}}, true));
  EXPECT_EQ(bloc.state().status, ReportsStatus::initial);
  const ReportsState state = settled(bloc);
  EXPECT_EQ(state.status, ReportsStatus::error);
  EXPECT_FALSE(state.showDualPricing);
  EXPECT_EQ(state.message, QStringLiteral("Something went wrong, please try again later."));
}

}  // namespace
