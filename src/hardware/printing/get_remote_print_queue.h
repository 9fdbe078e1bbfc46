#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/connection_type.h"
#include "data/models/print_queue.h"

class DBRepository;
class GetLocalPrintQueueConfig;

// The jobs of the server's print queue that this workplace is to print.
class GetRemotePrintQueue {
 public:
  // Which database the terminal's server runs; asked before every read
  // because the conditions are written in that server's SQL.
  using ServerDialect = std::function<QCoro::Task<ConnectionType>()>;

  GetRemotePrintQueue(std::shared_ptr<DBRepository> repository,
                      std::shared_ptr<GetLocalPrintQueueConfig> config, ServerDialect dialect);

  // Unprinted, live, non-drawer jobs with fewer than five attempts that are
  // younger than the queue time, oldest first; nothing for a workplace that
  // does not print its own jobs.
  QCoro::Task<std::vector<PrintQueue>> handle(bool olderThan30Seconds);
  // None for an id that is not a whole number.
  QCoro::Task<std::optional<PrintQueue>> queueWithId(QString id);
  // Whether the terminal `claimant` may print the job now: false when another
  // print server has claimed it or printed it. A server that keeps no claims
  // (or does not answer) leaves every job printable, as before claims.
  QCoro::Task<bool> claim(QString jobId, QString claimant);

  // The drain's condition. A `timeQueue` that is not a whole number counts as
  // the default 60 minutes, so that no setting text reaches the statement.
  static QString condition(ConnectionType dialect, const QString& timeQueue, bool olderThan30Seconds);

 private:
  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<GetLocalPrintQueueConfig> config_;
  ServerDialect dialect_;
};

namespace PrintQueueIds {
// A decimal whole number without sign, blanks or other characters.
bool isWholeNumber(const QString& text);
}  // namespace PrintQueueIds
