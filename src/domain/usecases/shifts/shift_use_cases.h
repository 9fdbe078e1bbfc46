#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "data/models/d_change.h"

class ShiftsRepository;
class DUrvTransactionsRepositoryImpl;

// Opens a shift on the server; the reply (the new row under "data"), an
// empty map on failure.
class CreateDChanges {
 public:
  explicit CreateDChanges(std::shared_ptr<ShiftsRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Json> handle(QString apId, QString employeeId, QString wpId);

 private:
  std::shared_ptr<ShiftsRepository> repository_;
};

// Reads the newest shift matching a condition; failures reach the caller.
class GetDChanges {
 public:
  explicit GetDChanges(std::shared_ptr<ShiftsRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::optional<DChange>> handle(QString condition);
  // The shift whose id is the preference "changeid"; none without one.
  QCoro::Task<std::optional<DChange>> currentChange();

 private:
  std::shared_ptr<ShiftsRepository> repository_;
};

// The latest clock event of every employee.
class GetRemoteTimeCards {
 public:
  explicit GetRemoteTimeCards(std::shared_ptr<ShiftsRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::vector<DURVTransaction>> handle();

 private:
  std::shared_ptr<ShiftsRepository> repository_;
};

// Records one clock transaction; a failed write reaches the caller.
class CreateRemoteTransaction {
 public:
  explicit CreateRemoteTransaction(std::shared_ptr<DUrvTransactionsRepositoryImpl> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<> handle(DURVTransaction transaction);

 private:
  std::shared_ptr<DUrvTransactionsRepositoryImpl> repository_;
};
