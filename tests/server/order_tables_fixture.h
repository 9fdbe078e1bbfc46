#pragma once

#include <QStringList>

#include "data/models/order_header.h"
#include "server/local_server_fixture.h"
#include "server/model/order_records.h"

// The venue's server over order tables with every column the order records
// write, declared TEXT as in the back office's schema, each table keyed by
// its id (the delivery by its order), with the schema's indexes.
class OrderTablesFixture : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    createTable(QStringLiteral("d_order"), DOrderRemote::fields());
    createTable(QStringLiteral("t_order"), TOrderRemote::fields());
    createTable(QStringLiteral("t_order_tax"), TOrderTaxRemote::fields());
    createTable(QStringLiteral("t_order_cookingtime"), TOrderCookingTimeRemote::fields());
    createTable(QStringLiteral("t_order_price_type"), TOrderPriceTypeRemote::fields());
    createTable(QStringLiteral("t_order_discount"), TOrderDiscountRemote::fields());
    createTable(QStringLiteral("r_table_details"), RTableDetailsRemote::fields());
    createTable(QStringLiteral("s_stop_list"), SStopListRemote::fields());
    // The indexes of the account's schema.
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_t_order_orderid ON t_order (orderid)"));
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_s_stop_list_menu_item_id ON s_stop_list (menu_item_id)"));
    QStringList delivery;
    const Json columns = DOrderDelivery{}.toJson();
    for (auto it = columns.begin(); it != columns.end(); ++it) {
      delivery << json::qs(it.key()) + (it.key() == "d_order_id" ? QStringLiteral(" TEXT PRIMARY KEY") : QStringLiteral(" TEXT"));
    }
    exec(QStringLiteral("DROP TABLE IF EXISTS d_order_delivery"));
    exec(QStringLiteral("CREATE TABLE d_order_delivery (") + delivery.join(QStringLiteral(", ")) + QLatin1Char(')'));
  }

  void createTable(const QString& table, const std::vector<ServerRecordField>& fields) {
    QStringList columns;
    bool editTime = false;
    for (const ServerRecordField& field : fields) {
      const QString key = QString::fromLatin1(field.key);
      editTime = editTime || key == QLatin1String("dtedit");
      columns << key + (key == QLatin1String("id") ? QStringLiteral(" TEXT PRIMARY KEY") : QStringLiteral(" TEXT"));
    }
    if (!editTime) columns << QStringLiteral("dtedit TEXT");
    exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
    exec(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
  }

  int count(const char* table) {
    return query(QStringLiteral("SELECT count(*) AS n FROM ") + QLatin1String(table)).front()["n"].get<int>();
  }
  Json row(const char* table, const char* id) {
    Json args = Json::array();
    args.push_back(id);
    const Rows rows = query(QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE id = ?"), args);
    return rows.empty() ? Json() : rows.front();
  }
};
