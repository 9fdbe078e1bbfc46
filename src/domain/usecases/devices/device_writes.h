#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"

class DevicesRepository;

// Printer and payment-device rows written to the back office; they come back
// into the local tables by the pull synchronisation.

class CreateRemotePrinters {
 public:
  explicit CreateRemotePrinters(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<std::optional<SPrinter>> handle(Row printer);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class UpdateRemotePrinters {
 public:
  explicit UpdateRemotePrinters(std::shared_ptr<DevicesRepository> repository);
  // Whether the back office took the change.
  QCoro::Task<bool> handle(Row values, QString printerId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class DeleteRemotePrinters {
 public:
  explicit DeleteRemotePrinters(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<> handle(QString printerId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

// `extra` arrives already encrypted by the hardware settings.
class CreateRemotePaymentDevices {
 public:
  explicit CreateRemotePaymentDevices(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<std::optional<SPaymentDevice>> handle(Row device);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class UpdateRemotePaymentDevices {
 public:
  explicit UpdateRemotePaymentDevices(std::shared_ptr<DevicesRepository> repository);
  // Whether the back office took the change.
  QCoro::Task<bool> handle(Row values, QString deviceId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class DeleteRemotePaymentDevices {
 public:
  explicit DeleteRemotePaymentDevices(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<> handle(QString deviceId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};
