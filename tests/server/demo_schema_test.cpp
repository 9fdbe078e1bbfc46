#include <gtest/gtest.h>

#include "data/models/order_header.h"
#include "data/models/print_queue.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "server/model/order_records.h"
#include "support/back_office_account.h"

// The tables the back office delivers to a terminal hold every column that
// the venue server's order records write: a serving terminal stores its
// venue's orders in the delivered tables, and a column the structure lacks
// fails every order sent to it.

namespace {

QStringList missingColumns(const BackOfficeAccount& account, const QString& table,
                           const QStringList& written) {
  const QStringList columns = account.columns(table);
  QStringList missing;
  for (const QString& column : written) {
    if (!columns.contains(column)) missing << column;
  }
  return missing;
}

QStringList keysOf(const std::vector<ServerRecordField>& fields) {
  QStringList keys;
  for (const ServerRecordField& field : fields) keys << QString::fromLatin1(field.key);
  return keys;
}

}  // namespace

TEST(DemoSchemaTest, EveryColumnTheServersOrderRecordsWriteIsInTheDeliveredTables) {
  const BackOfficeAccount account;
  QStringList delivery;
  const Json deliveryRow = DOrderDelivery{}.toJson();
  for (auto it = deliveryRow.begin(); it != deliveryRow.end(); ++it)
    delivery << QString::fromStdString(it.key());
  // A client terminal's print jobs are stored on its venue server: what the
  // queue writes, the time the server stamps and what the printouts list reads.
  QStringList printJob = {QStringLiteral("dt"), QStringLiteral("printer_type"),
                          QStringLiteral("printer_sys_name")};
  const Json jobRow = PrintQueue{}.toJson();
  for (auto it = jobRow.begin(); it != jobRow.end(); ++it) printJob << QString::fromStdString(it.key());
  const struct {
    const char* table;
    QStringList written;
  } records[] = {
      {"d_order", keysOf(DOrderRemote::fields())},
      {"t_order", keysOf(TOrderRemote::fields())},
      {"t_order_tax", keysOf(TOrderTaxRemote::fields())},
      {"t_order_cookingtime", keysOf(TOrderCookingTimeRemote::fields())},
      {"t_order_price_type", keysOf(TOrderPriceTypeRemote::fields())},
      {"t_order_discount", keysOf(TOrderDiscountRemote::fields())},
      {"r_table_details", keysOf(RTableDetailsRemote::fields())},
      {"s_stop_list", keysOf(SStopListRemote::fields())},
      {"d_order_delivery", delivery},
      {"print_queue", printJob},
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record.table);
    ASSERT_FALSE(account.columns(QString::fromLatin1(record.table)).isEmpty());
    EXPECT_EQ(
        missingColumns(account, QString::fromLatin1(record.table), record.written).join(", ").toStdString(),
        "");
  }
}

// The server marks the rows it creates in the tables that it uploads as not
// yet uploaded.
TEST(DemoSchemaTest, EveryDeliveredTableTheServerUploadsHasItsUploadMark) {
  const BackOfficeAccount account;
  for (const QString& table : SyncLocalServer::tableNamesToServerSync()) {
    if (account.columns(table).isEmpty()) continue;
    SCOPED_TRACE(table.toStdString());
    EXPECT_TRUE(account.columns(table).contains(QStringLiteral("idlink")));
  }
}
