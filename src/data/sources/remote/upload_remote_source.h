#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

// The back-office calls of the upload of locally made rows. Each selects
// the synchronisation target (on the venue's server the back office with
// "tokenSync", otherwise the normal address with "token"). A request that
// fails on its way throws; a reply is judged by its "message".
class UploadRemoteSource {
 public:
  virtual ~UploadRemoteSource() = default;

  // POST "/create" {table, data: rows}; true on "success".
  virtual QCoro::Task<bool> createRows(QString table, Rows rows);
  // PUT "/update" {table, data: row}; true on "success".
  virtual QCoro::Task<bool> updateRow(QString table, Row row);
  // A shift row: always the back office with "tokenSync"; POST "/create"
  // when `create`, else PUT "/update". True on "success".
  virtual QCoro::Task<bool> sendShift(Row data, bool create);
  // POST "/addLocalDump" {account, dt, data: Base64 of the bytes}. True when
  // a reply came that is not an error.
  virtual QCoro::Task<bool> addLocalServerDump(QByteArray bytes);
};
