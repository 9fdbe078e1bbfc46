#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "support/back_office_account.h"
#include "support/demo_day.h"

// The settings rows scripts/run leaves in the demo venue's back office:
// whatever edition it starts as, one after another on a kept day, each key
// of each scope has one live row, and the venue's prices are its own.

namespace {

std::string cell(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// The live rows of every key and scope that holds more than one.
std::set<std::tuple<std::string, std::string, std::string>> doubledKeys(const BackOfficeAccount& account) {
  std::map<std::tuple<std::string, std::string, std::string>, int> counts;
  for (const Json& row : account.rows(QStringLiteral("c_base_config"), QStringLiteral("mark_deleted = '0'")))
    ++counts[{cell(row, "key_name"), cell(row, "ap_id"), cell(row, "wp_id")}];
  std::set<std::tuple<std::string, std::string, std::string>> doubled;
  for (const auto& [key, n] : counts)
    if (n > 1) doubled.insert(key);
  return doubled;
}

// The live values of `key` at sales point 1, any workplace.
std::vector<std::string> salesPointValues(const BackOfficeAccount& account, const char* key) {
  std::vector<std::string> values;
  for (const Json& row : account.rows(QStringLiteral("c_base_config"),
                                      QStringLiteral("mark_deleted = '0' AND ap_id = '1' AND key_name = '%1'")
                                          .arg(QLatin1String(key))))
    values.push_back(cell(row, "key_value"));
  return values;
}

void expectOneRowPerKeyAndTheVenuesPrices(const BackOfficeAccount& account, const std::optional<QString>& edition) {
  EXPECT_TRUE(doubledKeys(account).empty());
  EXPECT_EQ(salesPointValues(account, "cash_discount_percent"), std::vector<std::string>{"3.5"});
  EXPECT_EQ(salesPointValues(account, "increase_price_percent"), std::vector<std::string>{"3.5"});
  // The guest display's row keeps its own key.
  const Json screen = account.rows(QStringLiteral("c_base_config"), QStringLiteral("id = '63'"));
  ASSERT_EQ(screen.size(), 1u);
  EXPECT_EQ(cell(screen[0], "key_name"), "interface.customer_screen");
  if (!edition) return;
  for (const Json& row : account.rows(QStringLiteral("c_base_config"),
                                      QStringLiteral("key_name = 'app.mode_interface' AND wp_id != '0'")))
    EXPECT_EQ(cell(row, "key_value"), edition->toStdString()) << cell(row, "wp_id");
}

TEST(DemoDaySettingsTest, EveryEditionOneAfterAnotherKeepsOneLiveRowPerKeyAndTheVenuesPrices) {
  QTemporaryDir data;
  const std::vector<std::optional<QString>> starts = {
      QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
      QStringLiteral("2"), std::nullopt,        QStringLiteral("3")};
  bool first = true;
  for (const std::optional<QString>& edition : starts) {
    SCOPED_TRACE(edition.value_or(QStringLiteral("none")).toStdString());
    BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
    EXPECT_EQ(account.resumed(), !first);
    ASSERT_TRUE(startDemoDay(account, 36513, edition));
    expectOneRowPerKeyAndTheVenuesPrices(account, edition);
    first = false;
  }
}

// Every discount preset the demo offers reads as a number: its percent, or
// its amount where it takes a sum off. A kept day that holds a preset with a
// word for its percent gets the number back at the next start.
TEST(DemoDaySettingsTest, EveryEditionsDiscountPresetsHoldNumbers) {
  const auto unreadable = [](const BackOfficeAccount& account) {
    std::vector<std::string> found;
    for (const Json& row : account.rows(QStringLiteral("s_discount"), QStringLiteral("mark_deleted = '0'"))) {
      const std::string figure = cell(row, cell(row, "usesumdiscount") == "1" ? "sumvalue" : "percentvalue");
      bool ok = false;
      QString::fromStdString(figure).trimmed().toDouble(&ok);
      if (!ok) found.push_back(cell(row, "name") + " " + figure);
    }
    return found;
  };
  for (const std::optional<QString>& edition : std::vector<std::optional<QString>>{
           std::nullopt, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
    SCOPED_TRACE(edition.value_or(QStringLiteral("none")).toStdString());
    QTemporaryDir data;
    BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
    ASSERT_TRUE(startDemoDay(account, 36513, edition));
    EXPECT_FALSE(account.rows(QStringLiteral("s_discount"), QStringLiteral("mark_deleted = '0'")).empty());
    EXPECT_EQ(unreadable(account), std::vector<std::string>{});
  }
  QTemporaryDir data;
  {
    BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
    ASSERT_TRUE(startDemoDay(account, 36513, QStringLiteral("2")));
    Json kept = account.rows(QStringLiteral("s_discount"), QStringLiteral("id = '3'"));
    ASSERT_EQ(kept.size(), 1u);
    kept[0]["percentvalue"] = "ten";
    account.putRows(QStringLiteral("s_discount"), kept);
    ASSERT_EQ(unreadable(account).size(), 1u);
  }
  BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
  ASSERT_TRUE(startDemoDay(account, 36513, QStringLiteral("2")));
  EXPECT_EQ(unreadable(account), std::vector<std::string>{});
}

TEST(DemoDaySettingsTest, AKeptDayThatAnOlderSwitchDoubledGetsOneRowPerKeyBack) {
  QTemporaryDir data;
  {
    BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
    ASSERT_TRUE(startDemoDay(account, 36513, QStringLiteral("0")));
    // What the switch used to write: a cash discount over the guest display's
    // row, beside the venue's own.
    account.putRows(QStringLiteral("c_base_config"),
                    Json::array({Json{{"id", "62"},
                                      {"key_name", "cash_discount_percent"},
                                      {"name", "cash_discount_percent"},
                                      {"key_value", "0"},
                                      {"ap_id", "1"},
                                      {"wp_id", "0"},
                                      {"mark_deleted", "0"}}}));
    ASSERT_EQ(salesPointValues(account, "cash_discount_percent").size(), 2u);
  }
  BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
  ASSERT_TRUE(account.resumed());
  ASSERT_TRUE(startDemoDay(account, 36513, QStringLiteral("3")));
  expectOneRowPerKeyAndTheVenuesPrices(account, QStringLiteral("3"));
}

TEST(DemoDaySettingsTest, AnEditionCodeOutsideTheFourIsRefused) {
  QTemporaryDir data;
  BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
  for (const char* code : {"4", "", "01", "a"}) EXPECT_FALSE(startDemoDay(account, 36513, QString::fromLatin1(code))) << code;
}

}  // namespace
