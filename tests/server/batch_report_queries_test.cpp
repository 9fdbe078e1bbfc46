#include <gtest/gtest.h>

#include <stdexcept>

#include "domain/reports/report_sql_queries.h"
#include "server/order_tables_fixture.h"

namespace {

// Card batches on the venue server's SQLite, through its report route with
// the word filter: device "31" closed its batch at 09:00 and at 12:00 of
// 2025-03-10, "32" once at 10:00, "39" has a close row but no device row.
class BatchReportQueriesTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    insert(QStringLiteral("s_payment_devices"),
           Json::array({Json{{"id", "31"}, {"name", "Valor"}, {"type_provider", "valor"}},
                        Json{{"id", "32"}, {"name", "Kaspi"}, {"type_provider", "kaspi"}}}));
    auto close = [](const char* id, const char* device, const char* at) {
      return Json{{"id", id}, {"table_row_id", device}, {"key_name", "close_batch"}, {"key_value", "{}"},
                  {"dtcreate", at}, {"mark_deleted", "0"}};
    };
    insert(QStringLiteral("r_table_details"),
           Json::array({close("rt-1", "31", "2025-03-10 09:00:00"), close("rt-2", "31", "2025-03-10 12:00:00"),
                        close("rt-3", "32", "2025-03-10 10:00:00"), close("rt-4", "39", "2025-03-10 10:00:00")}));
    auto pay = [](const char* id, const char* device, const char* sum, const char* tip, const char* dt) {
      return Json{{"id", id},          {"orderid", "o-1"}, {"pricetypeid", "2"}, {"sum", sum},
                  {"tip_amount", tip}, {"dt", dt},         {"payment_device_id", device},
                  {"parentid", "0"},   {"mark_deleted", "0"}};
    };
    insert(QStringLiteral("t_order_price_type"),
           Json::array({pay("p-1", "31", "8", "0", "2025-03-10 08:00:00"),    // before the first close
                        pay("p-2", "31", "30", "5", "2025-03-10 10:00:00"),   // 09:00 to 12:00
                        pay("p-3", "31", "-12.5", "-1", "2025-03-10 11:00:00"),
                        pay("p-4", "31", "20", "2", "2025-03-10 13:00:00"),   // open since 12:00
                        pay("p-5", "32", "7", "0", "2025-03-10 10:30:00"),    // open since 10:00
                        pay("p-6", "39", "99", "0", "2025-03-10 10:30:00")}));
  }

  Json rows(const QString& text) {
    const Answer answer = call("POST", QStringLiteral("/api/v1.9/getReports"),
                               QByteArray::fromStdString(Json{{"query1", json::utf8(text)}}.dump()), bearer());
    const Json body = answer.json();
    EXPECT_TRUE(body.is_object() && body.contains("query1") && body["query1"].is_array()) << body.dump();
    return body.is_object() ? body.value("query1", Json::array()) : Json::array();
  }
  static QString period(const char* from, const char* to) {
    return CommonReportSQLQueries::batchPeriodCondition(
        QDateTime::fromString(QString::fromLatin1(from), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QDateTime::fromString(QString::fromLatin1(to), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  // "device start..end" of each row, in the answer's order.
  static QStringList periods(const Json& rows) {
    QStringList out;
    for (const Json& row : rows)
      out << json::textForm(row["payment_device_id"]) + QLatin1Char(' ') +
                 (row["start_shift_close_time"].is_null() ? QStringLiteral("-") : json::textForm(row["start_shift_close_time"])) +
                 QStringLiteral("..") +
                 (row["end_shift_close_time"].is_null() ? QStringLiteral("open") : json::textForm(row["end_shift_close_time"]));
    return out;
  }
};

TEST_F(BatchReportQueriesTest, EachNamedDeviceListsItsOpenPeriodFirstAndItsClosedPeriodsOfTheDay) {
  const QString condition = period("2025-03-10 00:00:00", "2025-03-10 23:59:59");
  EXPECT_EQ(condition, "end_shift_close_time BETWEEN '2025-03-10 00:00:00' AND '2025-03-10 23:59:59'");
  const Json day = rows(CommonReportSQLQueries::getBatchReportQuery(condition));
  const QStringList shown = periods(day);
  ASSERT_EQ(shown.size(), 5) << day.dump();
  // The open periods first, then the closed ones newest first; the device
  // without a name ("39") is left out, and payments before a device's first
  // close fall in no period.
  EXPECT_TRUE(shown[0].endsWith("..open") && shown[1].endsWith("..open")) << shown.join(", ").toStdString();
  EXPECT_EQ(shown.mid(2), (QStringList{"31 2025-03-10 09:00:00..2025-03-10 12:00:00", "32 -..2025-03-10 10:00:00",
                                        "31 -..2025-03-10 09:00:00"}));
  int read = 0;
  for (const Json& row : day) {
    const QString key = json::textForm(row["payment_device_id"]) + QLatin1Char(' ') + json::textForm(row["end_shift_close_time"]);
    if (key == "31 2025-03-10 12:00:00") {
      ++read;
      // A negative payment is a refund; its tip still counts.
      EXPECT_EQ(json::toDouble(json::textForm(row["sale_sum"]), -1), 30) << row.dump();
      EXPECT_EQ(json::textForm(row["sale_count"]), "1");
      EXPECT_EQ(json::toDouble(json::textForm(row["refund_sum"]), 0), -12.5);
      EXPECT_EQ(json::textForm(row["refund_count"]), "1");
      EXPECT_EQ(json::toDouble(json::textForm(row["tips_sum"]), 0), 4);
      EXPECT_EQ(json::toDouble(json::textForm(row["total_sum"]), 0), 21.5);
      EXPECT_EQ(json::textForm(row["total_count"]), "2");
    }
    if (key == "31 2025-03-10 09:00:00") {
      ++read;
      EXPECT_EQ(json::textForm(row["total_count"]), "0") << "no start, no payments";
    }
  }
  EXPECT_EQ(read, 2);
}

TEST_F(BatchReportQueriesTest, AnOpenPeriodShowsWhateverTheDatesAndAClauseWithTheWordIsRefused) {
  const Json past = rows(CommonReportSQLQueries::getBatchReportQuery(period("2024-01-01 00:00:00", "2024-01-01 23:59:59")));
  EXPECT_EQ(periods(past), (QStringList{"31 2025-03-10 12:00:00..open", "32 2025-03-10 10:00:00..open"}))
      << past.dump();
  EXPECT_THROW(CommonReportSQLQueries::getBatchReportQuery(QStringLiteral("1 = 1 WHERE 1")), std::invalid_argument);
}

}  // namespace
