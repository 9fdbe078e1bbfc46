#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"

class DevicesRepository;
class GetLocalSettings;

// The payment devices of the local table.
class GetLocalPaymentDevices {
 public:
  explicit GetLocalPaymentDevices(std::shared_ptr<DevicesRepository> repository);

  // The live devices, in table order.
  QCoro::Task<SPaymentDevices> handle();
  // The live device of that id, without its provider resolved.
  QCoro::Task<std::optional<SPaymentDevice>> getById(QString id);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

// Which devices serve this workplace's payment types ("payment.settings").
class GetPaymentDevices {
 public:
  GetPaymentDevices(std::shared_ptr<DevicesRepository> repository, std::shared_ptr<GetLocalSettings> settings);

  // The live devices, in table order.
  QCoro::Task<SPaymentDevices> getLocalDevices();
  // Fails with "priceTypeId is empty" for an empty id; absent when no device serves it.
  QCoro::Task<std::optional<SPaymentDevices>> getDeviceByPriceTypeId(QString priceTypeId);
  // Every device the payment types use, except those of provider noDevice.
  QCoro::Task<std::optional<SPaymentDevices>> getDefaultDevices();
  QCoro::Task<std::optional<SPaymentDevice>> getDefaultDeviceById(QString id);
  QCoro::Task<std::optional<SPaymentDevice>> getDeviceById(QString id);
  // Names of the workplaces of the account (this one included) whose
  // "payment.settings" link the device, in the back office's order. The
  // report query's failure, or a reply that is not a list of rows, is passed on.
  QCoro::Task<QStringList> getWorkplaceNameByPaymentDeviceId(QString id);

  // The "name" of each reply row whose "key_value" links the device exactly.
  static QStringList workplaceNamesUsing(const Json& rows, const QString& deviceId);

  // True when a "payment.settings" value links the device by its exact id
  // (a text search would let "1" match "12"). Used to pick the workplaces
  // that use a device from the settings rows the back office returns.
  static bool settingsUseDevice(const QString& settingsValue, const QString& deviceId);

 private:
  QCoro::Task<std::optional<Json>> paymentEntries();

  std::shared_ptr<DevicesRepository> repository_;
  std::shared_ptr<GetLocalSettings> settings_;
};
