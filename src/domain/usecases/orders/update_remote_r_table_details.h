#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class DBRepository;

// Writes the given columns (`mark_deleted`, a new `key_value`) into one
// audit row on the server. The outcome is not reported: a refused update is
// logged by the table API.
class UpdateRemoteRTableDetails {
 public:
  explicit UpdateRemoteRTableDetails(std::shared_ptr<DBRepository> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<> handle(Json values, QString id);

 private:
  std::shared_ptr<DBRepository> repository_;
};
