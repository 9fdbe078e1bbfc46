#pragma once

#include <memory>

#include "app/logging/log_uploader.h"

class DBRepository;
class SyncRepository;

// The error log's immediate upload of `z_logs` through the regular table upload.
class SyncLogUploader : public LogUploader {
 public:
  SyncLogUploader(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync)
      : repository_(std::move(repository)), sync_(std::move(sync)) {}

  QCoro::Task<bool> checkConnection() override;
  QCoro::Task<> syncTables(bool display, QString table) override;

 private:
  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<SyncRepository> sync_;
};
