#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"

class DevicesRepository;
class TableRows;

// Printer and payment-device rows written to the back office as the hardware
// settings build them; they come back into the local tables by the pull
// synchronisation too.
template <typename Record>
class DeviceRowWrites {
 public:
  explicit DeviceRowWrites(std::shared_ptr<DevicesRepository> repository);

  // None when the back office refuses the row.
  QCoro::Task<std::optional<Record>> create(Row row) const;
  // Whether the back office took the change.
  QCoro::Task<bool> update(Row values, QString id) const;
  // A failure to reach the back office throws.
  QCoro::Task<> remove(QString id) const;

 private:
  std::shared_ptr<const TableRows> rows_;
};

class PrinterWrites : public DeviceRowWrites<SPrinter> {
 public:
  using DeviceRowWrites::DeviceRowWrites;
};

// `extra` arrives already encrypted by the hardware settings.
class PaymentDeviceWrites : public DeviceRowWrites<SPaymentDevice> {
 public:
  using DeviceRowWrites::DeviceRowWrites;
};
