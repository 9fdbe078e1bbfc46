#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

struct CBaseConfig;

// Every SELECT over the local database and the generic writers of reference
// rows. Conditions and orders passed as text are built by the calling use
// case from the system's own constant text and stored ids, never from text
// that a user typed; values always travel as bound arguments.
class DBLocalSource {
 public:
  virtual ~DBLocalSource() = default;

  virtual QCoro::Task<Rows> getLocalTable(QString table, QString condition = {}, QString order = {},
                                          Json args = Json::array()) = 0;
  // The row of `table` with `id`, for the tables that have a record reader;
  // none for any other table or when there is no such row.
  virtual QCoro::Task<std::optional<Row>> getRowById(QString id, QString table) = 0;
  // The sync writer: keeps the columns the local table has and replaces the
  // rows by key, all in one transaction.
  virtual QCoro::Task<> updateTable(QString table, Rows rows) = 0;
  virtual QCoro::Task<> updateRow(Row values, QString id, QString table) = 0;
  virtual QCoro::Task<> deleteRow(QString id, QString table) = 0;

  virtual QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                                 bool withoutWpId = false,
                                                                 std::optional<QString> wpId = {}) = 0;
  virtual QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key,
                                                                        QString apid) = 0;
  virtual QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key) = 0;
};
