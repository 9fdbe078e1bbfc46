#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/usecases/sync/settings_pulled_hooks.h"

class DBRepository;
class SyncRepository;

// Pulls one synchronised table that exists locally, by its watermark, every
// page. Failures are logged and not passed on.
class SyncTable {
 public:
  SyncTable(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync,
            SettingsPulledHooks hooks = {});
  QCoro::Task<> handle(QString table);

 private:
  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<SyncRepository> sync_;
  SettingsPulledHooks hooks_;
};
