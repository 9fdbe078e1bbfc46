#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/sources/local/db_local_source.h"

struct CBaseConfig;

// Every SELECT over the local database and the generic writers of reference
// rows. Conditions and orders passed as text are built by the calling use
// case from the system's own constant text; values always travel as bound
// arguments.
//
// Members are grouped by area; each area's members are defined in its own
// source file (db_local_source_impl_<area>.cpp).
class DBLocalSourceImpl : public DBLocalSource {
 public:
  // --- generic table access (db_local_source_impl.cpp) ---
  // The tables whose rows getRowById turns into records.
  static const QStringList& tablesWithReader();

  QCoro::Task<Rows> getLocalTable(QString table, QString condition = {}, QString order = {},
                                  Json args = Json::array());
  // The row of `table` with `id`, for the tables that have a record reader;
  // none for any other table or when there is no such row.
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table);
  // The sync writer: keeps the columns the local table has and replaces the
  // rows by key, all in one transaction.
  QCoro::Task<> updateTable(QString table, Rows rows);
  // Both pass a failed write on to the caller.
  QCoro::Task<> updateRow(Row values, QString id, QString table);
  QCoro::Task<> deleteRow(QString id, QString table);

  // --- settings (db_local_source_impl.cpp) ---
  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {});
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key, QString apid);
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key);
};
