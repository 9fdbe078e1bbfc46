#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/d_change.h"

class DBRepository;

// Clock-in and clock-out rows of the server, newest first.
class GetRemoteTransactions {
 public:
  explicit GetRemoteTransactions(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}
  // `condition` is built by the caller from constant text and stored ids.
  // A failure is logged and passed on.
  QCoro::Task<std::vector<DURVTransaction>> handle(std::optional<QString> condition = std::nullopt,
                                                   std::optional<int> limit = std::nullopt);
  // Every page the server holds, newest first.
  QCoro::Task<std::vector<DURVTransaction>> handleAllPages();

 private:
  QCoro::Task<std::vector<DURVTransaction>> read(std::optional<QString> condition, std::optional<int> limit,
                                                 bool allPages);
  std::shared_ptr<DBRepository> repository_;
};
