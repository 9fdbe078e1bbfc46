#pragma once

#include <memory>

#include "app/logging/log_uploader.h"

class DBRepository;

// The error log's immediate upload of `z_logs` through the regular table upload.
class SyncLogUploader : public LogUploader {
 public:
  explicit SyncLogUploader(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<bool> checkConnection() override;
  QCoro::Task<> syncTables(bool display, QString table) override;

 private:
  std::shared_ptr<DBRepository> repository_;
};
