#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/repositories/shifts_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/reports_remote_source.h"
#include "domain/reports/current_status_sources.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "support/orders_back_office_fixture.h"
#include "support/wait_bound.h"

namespace {

// The current status of the demo sales point "1" against the simulated back
// office: its shift rows through the generic table routes, its figures
// through "/getReports". Devices, fiscal service and drawer printers are the
// test's.
class CurrentStatusBackOfficeTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    auto reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
    GetOrderTypeCount::Services counts;
    counts.reports = reports;
    counts.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    counts.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("7")); };
    CurrentStatusSources src;
    src.shifts = std::make_shared<ShiftsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                        std::make_shared<DBRemoteSourceImpl>());
    src.reports = reports;
    src.counts = std::make_shared<GetOrderTypeCount>(counts);
    src.employeeId = [] { return std::optional<QString>(QStringLiteral("7")); };
    src.tipsOn = [this] { return tipsOn; };
    src.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    src.storePreference = [](QString key, QString value) { return SharedDB::instance().write(key, value); };
    CurrentStatusBloc::Services s = currentStatusServices(std::move(src));
    s.defaultDeviceIds = [this]() -> QCoro::Task<std::vector<QString>> { co_return devices; };
    s.defaultFiscal = []() -> QCoro::Task<std::optional<AppFiscalName>> { co_return std::nullopt; };
    s.hasDrawerPrinters = []() -> QCoro::Task<bool> { co_return true; };
    bloc = std::make_unique<CurrentStatusBloc>(std::move(s));
  }

  const CurrentStatusState& settle(CurrentStatusEvent event,
                                   std::source_location where = std::source_location::current()) {
    bloc->add(std::move(event));
    // The machine may have passed through loading already.
    (void)QTest::qWaitFor([&] { return bloc->state().status == CurrentStatusBlocStatus::loading; }, 2000);
    waitUntilHolds([&] { return bloc->state().status != CurrentStatusBlocStatus::loading; }, where);
    return bloc->state();
  }

  void openShiftOnServer(const char* id) {
    account->putRows("d_changes", Json::array({Json{{"id", id},
                                                    {"idlink", "0"},
                                                    {"idautomated_point", "1"},
                                                    {"idworkplace", "1"},
                                                    {"employeeid", "7"},
                                                    {"dtopen", "2026-01-15 08:00:00"},
                                                    {"dtclosed", nullptr},
                                                    {"closed", "0"},
                                                    {"mark_deleted", "0"}}}));
    setPref(QStringLiteral("changeid"), QString::fromLatin1(id));
  }

  static Json payment(const char* id, const char* device, const char* sum, const char* dt) {
    return Json{{"id", id},       {"orderid", "o-1"},   {"pricetypeid", "2"}, {"parentid", "0"},
                {"tip_id", "0"},  {"sum", sum},         {"tip_amount", "1"},  {"dt", dt},
                {"payment_device_id", device}, {"mark_deleted", "0"}};
  }

  std::unique_ptr<CurrentStatusBloc> bloc;
  std::vector<QString> devices;
  bool tipsOn = true;
};

TEST_F(CurrentStatusBackOfficeTest, WithoutAShiftOnlyShiftIsOfferedAndOpeningStoresTheNewShiftAndShowsItOpen) {
  const CurrentStatusState& closed = settle(CurrentStatusScreenLoadEvent{});
  ASSERT_EQ(closed.status, CurrentStatusBlocStatus::completed);
  EXPECT_TRUE(closed.isClosed);
  EXPECT_EQ(closed.unpaidCheckCount, "0");
  EXPECT_TRUE(server.requestsTo("/api/v1.9/getReports").isEmpty()) << "no figures without a shift";

  const CurrentStatusState& opened = settle(CurrentStatusScreenOpenWork{.reload = true});
  ASSERT_EQ(server.requestsTo("/api/v1.9/create").size(), 1);
  EXPECT_EQ(server.requestsTo("/api/v1.9/create")[0].json()["table"], "d_changes");
  const QString id = pref(QStringLiteral("changeid"));
  EXPECT_FALSE(id.isEmpty());
  EXPECT_EQ(account->rows("d_changes", "id = '" + id + "'").size(), 1u);
  // The reload brings the open shift.
  waitUntilHolds(
      [&] { return !bloc->state().isClosed && bloc->state().status == CurrentStatusBlocStatus::completed; });
  EXPECT_EQ(opened.status, CurrentStatusBlocStatus::completed);
  EXPECT_FALSE(bloc->state().isClosed);
}

TEST_F(CurrentStatusBackOfficeTest, ClosingPutsTheShiftsCloseAndARefusedCloseKeepsTheShiftOpen) {
  // The back office refuses: its text shows and the shift stays open.
  openShiftOnServer("9101");
  server.reply("/api/v1.9/update", Json{{"error", 5}, {"message", "The shift is locked"}});
  const CurrentStatusState& refused = settle(CurrentStatusScreenCloseWork{});
  EXPECT_EQ(refused.status, CurrentStatusBlocStatus::failed);
  EXPECT_TRUE(refused.error && refused.error->contains("The shift is locked")) << refused.error.value_or("").toStdString();
  EXPECT_FALSE(hasPref(QStringLiteral("changeidold")));
  server.removeHandler("/api/v1.9/update");
  const CurrentStatusState& reloaded = settle(CurrentStatusScreenLoadEvent{});
  EXPECT_FALSE(reloaded.isClosed) << "a refused close is no close";

  openShiftOnServer("9100");
  const int refusedPuts = server.requestsTo("/api/v1.9/update").size();
  const CurrentStatusState& closed = settle(CurrentStatusScreenCloseWork{});
  ASSERT_EQ(closed.status, CurrentStatusBlocStatus::completed) << closed.error.value_or("").toStdString();
  EXPECT_TRUE(closed.isClosed);
  const auto updates = server.requestsTo("/api/v1.9/update");
  ASSERT_EQ(updates.size(), refusedPuts + 1);
  EXPECT_EQ(updates.last().method, "PUT");
  EXPECT_EQ(updates.last().json().dump(),
            R"j({"table":"d_changes","data":{"id":"9100","idlink":"-1","closed":"1","idautomated_point":"1","dtclosed":"now()"}})j");
  EXPECT_EQ(pref(QStringLiteral("changeidold")), "9100");
  EXPECT_EQ(pref(QStringLiteral("changeid")), "9100") << "the next sign-in replaces it";
  EXPECT_EQ(account->rows("d_changes", "id = '9100' AND closed = '1'").size(), 1u);

  // With no shift stored nothing is sent.
  setPref(QStringLiteral("changeid"), QString());
  settle(CurrentStatusScreenCloseWork{});
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").size(), refusedPuts + 1);
}

TEST_F(CurrentStatusBackOfficeTest, TheOpenBatchHasOneRowForOneDeviceAndOneRowPerDeviceWithPayments) {
  openShiftOnServer("9200");
  account->putRows("s_payment_devices",
                   Json::array({Json{{"id", "31"}, {"name", "Valor"}, {"type_provider", "valor"}, {"mark_deleted", "0"}},
                                Json{{"id", "32"}, {"name", "Kaspi"}, {"type_provider", "kaspi"}, {"mark_deleted", "0"}},
                                Json{{"id", "33"}, {"name", "Halyk"}, {"type_provider", "halyk"}, {"mark_deleted", "0"}}}));
  account->putRows("r_table_details",
                   Json::array({Json{{"id", "rt-31"}, {"table_row_id", "31"}, {"key_name", "close_batch"},
                                     {"dtcreate", "2026-01-15 09:00:00"}, {"mark_deleted", "0"}}}));
  account->putRows("t_order_price_type", Json::array({payment("p-1", "31", "10", "2026-01-15 08:00:00"),
                                                      payment("p-2", "31", "20", "2026-01-15 10:00:00"),
                                                      payment("p-3", "32", "5", "2026-01-15 10:00:00")}));
  struct Case {
    const char* name;
    std::vector<QString> devices;
    Json rows;  // "payment_device_id" and "total" of each row
  };
  const Case cases[] = {
      {"one device: its row since its last close", {"31"}, Json::array({Json{{"payment_device_id", "31"}, {"total", "21"}}})},
      {"one device without payments: a row of nothing", {"33"}, Json::array({Json{{"payment_device_id", nullptr}, {"total", nullptr}}})},
      {"two devices: those with payments", {"31", "33"},
       Json::array({Json{{"payment_device_id", "31"}, {"total", "21"}}, Json{{"payment_device_id", "32"}, {"total", "6"}}})},
  };
  for (const Case& c : cases) {
    devices = c.devices;
    const CurrentStatusState& s = settle(CurrentStatusScreenLoadEvent{});
    ASSERT_EQ(s.status, CurrentStatusBlocStatus::completed) << c.name << " " << s.error.value_or("").toStdString();
    Json shown = Json::array();
    for (const Json& row : s.shiftDeviceSum)
      shown.push_back(Json{{"payment_device_id", row.value("payment_device_id", Json())}, {"total", row.value("total", Json())}});
    EXPECT_EQ(shown, c.rows) << c.name;
  }
}

TEST_F(CurrentStatusBackOfficeTest, ChecksWaitingForTipsCountOnlyWhileTipsAreInUse) {
  openShiftOnServer("9300");
  setPref(QStringLiteral("slipid"), QStringLiteral("2"));
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  auto order = [&](const char* id, const char* closed) {
    return Json{{"id", id}, {"idout", id}, {"closed", closed}, {"totalsum", "10"}, {"employeeid", "7"},
                {"idautomated_point", "1"}, {"changeid", "9300"}, {"objectid", "3"}, {"order_type", "1"},
                {"mark_deleted", "0"},
                {"dtclose", closed == std::string("1") ? (today + " 10:00:00").toStdString() : ""}};
  };
  account->putRows("d_order", Json::array({order("6001", "0"), order("6002", "0"), order("6010", "1")}));
  account->putRows("t_order_price_type",
                   Json::array({Json{{"id", "1"}, {"orderid", "6010"}, {"pricetypeid", "2"}, {"parentid", "0"},
                                     {"tip_id", "0"}, {"sum", "10"}, {"tip_amount", "0"}, {"mark_deleted", "0"}}}));
  for (const bool on : {true, false}) {
    tipsOn = on;
    const CurrentStatusState& s = settle(CurrentStatusScreenLoadEvent{});
    ASSERT_EQ(s.status, CurrentStatusBlocStatus::completed) << s.error.value_or("").toStdString();
    EXPECT_EQ(s.unpaidCheckCount, "2");
    EXPECT_EQ(s.paidCheckCount, on ? "1" : "0");
    EXPECT_EQ(s.clockedInEmployeId, "7");
  }
}

// --- the machine's own steps, over fakes --------------------------------------

class CurrentStatusStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    CurrentStatusBloc::Services s;
    s.employeeId = [] { return std::optional<QString>(QStringLiteral("7")); };
    s.preference = [this](const QString& key) -> std::optional<QString> {
      auto it = prefs.find(key);
      return it == prefs.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    s.storePreference = [this](QString key, QString value) -> QCoro::Task<> {
      prefs[key] = value;
      co_return;
    };
    s.defaultFiscal = [this]() -> QCoro::Task<std::optional<AppFiscalName>> { co_return fiscal; };
    s.defaultDeviceIds = []() -> QCoro::Task<std::vector<QString>> { co_return std::vector<QString>{"31"}; };
    s.getReports = [](Json) -> QCoro::Task<std::optional<Json>> {
      co_return Json{{"query8", Json::array({Json{{"payment_device_id", "31"}, {"total", "5"}}})}};
    };
    s.orderCounts = [](QString) -> QCoro::Task<std::vector<int>> { co_return std::vector<int>{0, 0, 0}; };
    s.createShift = [this](QString, QString, QString) -> QCoro::Task<Json> { co_return createAnswer; };
    s.currentShift = []() -> QCoro::Task<std::optional<DChange>> {
      DChange shift;
      shift.id = QStringLiteral("55");
      co_return shift;
    };
    s.closeShift = [](Json) -> QCoro::Task<> { co_return; };
    bloc = std::make_unique<CurrentStatusBloc>(std::move(s));
  }
  const CurrentStatusState& settle(CurrentStatusEvent event) {
    bloc->add(std::move(event));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().status != CurrentStatusBlocStatus::loading; }, 5000));
    return bloc->state();
  }

  std::map<QString, QString> prefs;
  std::optional<AppFiscalName> fiscal;
  Json createAnswer = Json{{"data", Json{{"id", 55}}}};
  std::unique_ptr<CurrentStatusBloc> bloc;
};

TEST_F(CurrentStatusStepsTest, TheFiscalReportsShowOnlyForAServiceThatTakesThem) {
  const std::pair<std::optional<AppFiscalName>, bool> cases[] = {
      {std::nullopt, false}, {AppFiscalName::none, false}, {AppFiscalName::webKassa, true}, {AppFiscalName::reKassa, true}};
  for (const auto& [service, shown] : cases) {
    fiscal = service;
    EXPECT_EQ(settle(CurrentStatusScreenLoadEvent{}).isRemoteKassa, shown);
  }
}

TEST_F(CurrentStatusStepsTest, OpeningWithoutReloadEndsOpenAndAnAnswerWithoutIdFails) {
  settle(CurrentStatusScreenLoadEvent{});
  const CurrentStatusState& opened = settle(CurrentStatusScreenOpenWork{.reload = false});
  EXPECT_EQ(opened.status, CurrentStatusBlocStatus::completed);
  EXPECT_FALSE(opened.isClosed);
  EXPECT_EQ(prefs["changeid"], "55");

  createAnswer = Json{{"data", Json::object()}};
  const CurrentStatusState& failed = settle(CurrentStatusScreenOpenWork{.reload = true});
  EXPECT_EQ(failed.status, CurrentStatusBlocStatus::failed);
  EXPECT_EQ(failed.error.value_or(QString()), "ID is missing. API error");
}

TEST_F(CurrentStatusStepsTest, TheCloseBatchRequestIsTakenOnceSoAShiftCloseDoesNotRaiseItAgain) {
  prefs["changeid"] = "55";
  const CurrentStatusState& asked = settle(CurrentStatusScreenLoadEvent{.closeBatch = true});
  EXPECT_TRUE(asked.closeBatchPressed);
  EXPECT_EQ(asked.shiftDeviceSum, Json::array({Json{{"payment_device_id", "31"}, {"total", "5"}}}));
  bloc->add(CurrentStatusCloseBatchShown{});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !bloc->state().closeBatchPressed; }, 2000));
  const CurrentStatusState& closed = settle(CurrentStatusScreenCloseWork{});
  EXPECT_EQ(closed.status, CurrentStatusBlocStatus::completed);
  EXPECT_FALSE(closed.closeBatchPressed);
}

}  // namespace
