#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"

class BottomStatusBarStream;
class DBRepository;
class OrderUploader;
class SyncRepository;

// The upload of the rows made on this terminal: the rows of the upload
// tables whose `idlink` marks them as new ("0") or changed ("-1"), and, on
// the venue's server, its shifts and orders, plus the hourly dump. A row's
// marker moves only after the back office confirmed it, and only when the
// row still holds the marker that was sent (a change made meanwhile stays
// waiting). Error-log rows are deleted only once uploaded.
class SyncLocalServer {
 public:
  static constexpr int kBatchSize = 1000;
  static constexpr int kLogBatchSize = 100;

  // The tables walked by handle(), in order.
  static const QStringList& tableNamesToServerSync();
  // One upload run at a time in the process.
  static bool isUploadRunning();

  // Without an order uploader the orders stay waiting.
  // The upload's progress shows on `statusBar`.
  SyncLocalServer(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync,
                  BottomStatusBarStream& statusBar, std::shared_ptr<OrderUploader> orders = nullptr);
  ~SyncLocalServer();

  QCoro::Task<> handle(bool display = true);
  QCoro::Task<> syncChanges(bool display);
  // One walk of a table at a time in the process: a second one while the
  // first is under way returns at once and leaves the rows to it.
  QCoro::Task<> syncTables(bool display, QString table);
  QCoro::Task<> syncOrder(bool display = true);
  QCoro::Task<> dumpServer();

  // The dump: table name -> rows, keys in the order of their first rows.
  QCoro::Task<QByteArray> buildDump();

 private:
  QCoro::Task<> run(bool display);
  QCoro::Task<> uploadOrder(Json row, bool display);

  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<SyncRepository> sync_;
  BottomStatusBarStream& statusBar_;
  std::shared_ptr<OrderUploader> orders_;
  bool orderUploadRunning_ = false;
};
