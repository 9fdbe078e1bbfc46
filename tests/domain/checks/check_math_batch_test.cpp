#include <gtest/gtest.h>

#include "data/repositories/reports_repository_impl.h"
#include "domain/checks/check_math_batch.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Device 31 took two payments of 10.0 with 1.5 tips each in the open shift;
// a payment of device 32 and one of a closed shift are not its batch.
class CheckMathBatchTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    account->putRows("d_changes", Json::array({Json{{"id", "501"}, {"closed", "0"}, {"mark_deleted", "0"}},
                                               Json{{"id", "500"}, {"closed", "1"}, {"mark_deleted", "0"}}}));
    account->putRows("d_order",
                     Json::array({Json{{"id", "6001"}, {"changeid", "501"}, {"mark_deleted", "0"}},
                                  Json{{"id", "6000"}, {"changeid", "500"}, {"mark_deleted", "0"}}}));
    account->putRows("t_order_price_type",
                     Json::array({payment("1", "6001", "31"), payment("2", "6001", "31"),
                                  payment("3", "6001", "32"), payment("4", "6000", "31")}));
  }

  static Json payment(const char* id, const char* orderId, const char* deviceId) {
    return Json{{"id", id},      {"orderid", orderId},  {"payment_device_id", deviceId},
                {"sum", "10.0"}, {"tip_amount", "1.5"}, {"mark_deleted", "0"}};
  }

  static SPaymentDevice device(const QString& id, const QString& provider) {
    SPaymentDevice d;
    d.id = id;
    d.typeProvider = provider;
    d.resolveProvider();
    return d;
  }

  // The closing-batch data stands for its own figures here.
  void check(const SPaymentDevice& d, const Json& figures) {
    CheckMathBatch::Services services;
    services.reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
    services.batchInfo = [](const SPaymentDevice&, const Json& data) -> std::optional<BatchFigures> {
      return BatchFigures{data.value("count", 0.0), data.value("amount", 0.0),
                                  data.value("taxes", 0.0), data.value("tips", 0.0)};
    };
    run(CheckMathBatch(d, figures, services).check());
  }
};

TEST_F(CheckMathBatchTest, TheTerminalBatchIsComparedWithTheShiftsPaymentRows) {
  struct Case {
    const char* name;
    QString provider;
    Json figures;
    QStringList logged;
  };
  const Case cases[] = {
      {"count and tips differ, totals equal",
       "netevia",
       {{"count", 3}, {"amount", 20.5}, {"tips", 2.5}, {"taxes", 0}},
       {"CheckMathBatch/check\n: \nTest 1. count of terminal batch (3.0) is not equal to count of "
        "t_order_price_type (2.0)\nTest 2. tips of terminal batch (2.5) is not equal to tips of "
        "t_order_price_type "
        "(3.0)"}},
      {"terminal tips 0 skip the tips test",
       "neteviaPinPad",
       {{"count", 2}, {"amount", 23.0}, {"tips", 0}},
       {}},
      {"taxes below a cent round away",
       "chargeanywhere",
       {{"count", 2}, {"amount", 20.0}, {"tips", 3.0}, {"taxes", 0.004}},
       {}},
      {"a Kaspi batch has no figures", "kaspi", {{"count", 9}, {"amount", 1.0}, {"tips", 5.0}}, {}},
      {"same figures", "netevia", {{"count", 2}, {"amount", 20.0}, {"tips", 3.0}}, {}},
      {"total off by a cent",
       "netevia",
       {{"count", 2}, {"amount", 20.01}, {"tips", 3.0}},
       {"CheckMathBatch/check\n: \nTest 1. totalSum of terminal batch (23.01) is not equal to totalSum of "
        "t_order_price_type (23.0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->entries.clear();
    check(device(QStringLiteral("31"), c.provider), c.figures);
    EXPECT_EQ(log->entries, c.logged);
  }
  const auto sent = server.requestsTo(QStringLiteral("/api/v1.9/getReports"));
  ASSERT_EQ(sent.size(), std::size(cases));
  const Json body = sent.first().json();
  ASSERT_TRUE(body.contains("query0"));
  EXPECT_EQ(body.size(), 1u);
}

TEST_F(CheckMathBatchTest, ADeviceIdThatIsNotDigitsSendsNoQuery) {
  for (const QString& id : {QStringLiteral("31' OR '1'='1"), QStringLiteral(""), QStringLiteral("3 1")}) {
    SCOPED_TRACE(id.toStdString());
    log->entries.clear();
    check(device(id, QStringLiteral("netevia")), Json{{"count", 3}});
    ASSERT_EQ(log->entries.size(), 1);
    EXPECT_TRUE(log->entries[0].startsWith("CheckMathBatch/check: Internal error in CheckMathBatch. "))
        << log->entries[0].toStdString();
  }
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/getReports")).isEmpty());
}

}  // namespace
