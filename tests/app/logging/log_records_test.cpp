/*
 * Pins the JSON that two log records produce, covering the keys, their order and the form of the
 * values, and how one of them is read back.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/clock.h"
#include "core/fake_clock.h"
#include "data/models/api_request.h"
#include "data/models/z_log.h"

namespace {

// QStringList equality depends on order, so comparing this result pins the order of the columns as
// well as their names.
QStringList keysOf(const Json& map) {
  QStringList keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys << json::qs(it.key());
  return keys;
}

TEST(LogRecordsTest, ZLogWritesItsColumnsAndTheTimeWhenUndated) {
  Clock::install(std::make_shared<FakeClock>());
  ZLog log;
  log.id = QStringLiteral("1");
  log.desc = QStringLiteral("{}");
  const Json written = log.toJson();
  EXPECT_EQ(keysOf(written),
            (QStringList{"id", "desc", "ip", "userid", "usertype", "idlink", "mark_deleted", "date"}));
  // The record was given no date, so this text comes from the fake clock.
  EXPECT_EQ(written["date"], "2026-01-15 12:00:00");
  EXPECT_TRUE(written["ip"].is_null());

  // Reading is looser about types than about keys: the number 5 becomes the text "5", and an
  // absent date stays absent instead of being filled in.
  const ZLog read = ZLog::fromJson(Json{{"id", 5}, {"desc", "x"}, {"idlink", "0"}, {"mark_deleted", "0"}});
  EXPECT_EQ(read.id, "5");
  EXPECT_EQ(read.date, std::nullopt);
  EXPECT_THROW(ZLog::fromJson(Json{{"id", "1"}, {"desc", "x"}}), std::invalid_argument);
  Clock::install(nullptr);
}

TEST(LogRecordsTest, ApiRequestStoresMapResponsesAsText) {
  ApiRequest call;
  call.response = Json{{"a", 1}};
  const Json written = call.toJson();
  EXPECT_EQ(keysOf(written),
            (QStringList{"id", "ip_address", "method", "uri", "api_name", "function", "request", "response",
                         "status", "ap_id", "order_id", "create_dt", "idlink", "content_type"}));
  // An object is stored as compact JSON text, while a string goes through as it is, without added
  // quotes.
  EXPECT_EQ(written["response"], "{\"a\":1}");
  EXPECT_EQ(written["idlink"], "0");
  call.response = "plain";
  EXPECT_EQ(call.toJson()["response"], "plain");
}

}  // namespace
