#include <gtest/gtest.h>

#include "order_math_fixture.h"

namespace {

const char* const kGuid = "Gratuity-GUID-0000-0000-000000000000";
const QString kExtra = QStringLiteral(R"({"ordertypes": "1,2,5,", "minimum_party_size": "6"})");

using AutoGratuityOperationsTest = OrderMathFixture;

TEST_F(AutoGratuityOperationsTest, TheTypeIsFoundByItsGuidAloneDeletedOrNot) {
  EXPECT_FALSE(run(gratuity->getAutoGratuity()).has_value());
  type("decoy", "Gratuity", 20, "1");
  EXPECT_FALSE(run(gratuity->getAutoGratuity()).has_value());
  type("ag", "Service charge", 18, "1", "0", kGuid, "", "1");
  const auto found = run(gratuity->getAutoGratuity());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->id, "ag");
  EXPECT_EQ(found->markDeleted, QStringLiteral("1"));
}

TEST_F(AutoGratuityOperationsTest, CreateAndChangeWriteTheGratuityRowToTheBackOffice) {
  const SNDSType created =
      run(gratuity->createAutoGratuity(kExtra, true, QStringLiteral("Gratuity"), QStringLiteral("18.5")));
  const Json sent = server.requestsTo("/api/v1.9/create").last().json()["data"];
  EXPECT_EQ(sent["guid"], kGuid);
  EXPECT_EQ(sent["type"], "1");
  EXPECT_EQ(sent["value"], 18.5);
  EXPECT_EQ(sent["is_default"], "0");
  EXPECT_EQ(sent["mark_deleted"], "0");
  EXPECT_EQ(sent["extra"], json::utf8(kExtra));
  EXPECT_EQ(sent["dtedit"], "now()");
  EXPECT_FALSE(created.id.isEmpty());
  EXPECT_EQ(created.guid, QString::fromLatin1(kGuid));
  EXPECT_EQ(created.type, NdsType::fee);

  EXPECT_TRUE(run(gratuity->updateAutoGratuity(QString(), created.id, false, QStringLiteral("Gratuity"),
                                               QStringLiteral("not a number"))));
  const Json stored = account->rows("s_nds_type", QStringLiteral("id = '%1'").arg(created.id))[0];
  EXPECT_EQ(stored["mark_deleted"], "1");
  EXPECT_EQ(json::toDouble(json::textForm(stored["value"]), -1), 0);
}

TEST_F(AutoGratuityOperationsTest, AFailedWriteIsReportedToTheCaller) {
  server.reply(QStringLiteral("/api/v1.9/create"), Json{{"message", "error"}}, 500);
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"message", "error"}}, 500);
  EXPECT_ANY_THROW(
      run(gratuity->createAutoGratuity(kExtra, true, QStringLiteral("Gratuity"), QStringLiteral("18"))));
  EXPECT_FALSE(run(gratuity->updateAutoGratuity(kExtra, QStringLiteral("ag"), true,
                                                QStringLiteral("Gratuity"), QStringLiteral("18"))));
}

}  // namespace
