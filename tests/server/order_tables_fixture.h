#pragma once

#include <QStringList>

#include "data/models/order_header.h"
#include "server/local_server_fixture.h"
#include "server/model/order_records.h"

// The venue's server over the order tables as the back office delivers them
// (the demo account's schema, which the fixture's local database is made
// from), so that a column the delivered tables lack fails here as it would
// on a till. `createTable` makes tables of the records that the structure
// does not deliver.
class OrderTablesFixture : public LocalServerFixture {
 protected:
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
