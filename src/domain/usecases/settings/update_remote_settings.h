#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"

class DBRepository;

// Updates one setting row on the back office by its id.
class UpdateRemoteSettings {
 public:
  explicit UpdateRemoteSettings(std::shared_ptr<DBRepository> repository);

  // `columns` (its "key_name" and "key_value") with "mark_deleted" "0" and
  // "dtedit" "now()" set over whatever it held. Failures reach the caller.
  QCoro::Task<> handle(Json columns, QString id);

 private:
  std::shared_ptr<DBRepository> repository_;
};
