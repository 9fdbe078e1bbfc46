#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// What the error log needs of the back office to upload `z_logs` at once:
// the connection check and the table upload. The start-up hands the logger
// the real services; without them the logger uploads nothing and the rows
// wait for the regular table upload.
class LogUploader {
 public:
  virtual ~LogUploader() = default;
  // True when the back office (or the venue's local server) answers.
  virtual QCoro::Task<bool> checkConnection() = 0;
  // Uploads the table's rows not uploaded yet; throws on failure.
  virtual QCoro::Task<> syncTables(bool display, QString table) = 0;
};
