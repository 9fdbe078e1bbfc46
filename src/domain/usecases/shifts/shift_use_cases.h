#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "data/models/d_change.h"

class DBRepository;
class ShiftsRepository;
class DUrvTransactionsRepositoryImpl;

// Opens the shift of the sales point (of the workplace too when the sales
// point keeps shifts per workplace), unless the server keeps one open
// already: that one is then the terminal's, never a second one beside it.
// Answers the shift's id. A read that fails throws, so no shift is opened on
// a guess; a refusal with no open shift to take throws its message.
class OpenShift {
 public:
  OpenShift(std::shared_ptr<ShiftsRepository> shifts, std::shared_ptr<DBRepository> settings)
      : shifts_(std::move(shifts)), settings_(std::move(settings)) {}
  QCoro::Task<QString> handle(QString apId, QString employeeId, QString wpId);

 private:
  // The id of the open shift that `condition` finds; empty when none is open.
  QCoro::Task<QString> openOne(QString condition);

  std::shared_ptr<ShiftsRepository> shifts_;
  std::shared_ptr<DBRepository> settings_;
};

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
