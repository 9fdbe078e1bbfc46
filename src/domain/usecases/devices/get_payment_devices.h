#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"

class DBRepository;
class GetLocalSettings;

// Which devices serve this workplace's payment types ("payment.settings").
class GetPaymentDevices {
 public:
  GetPaymentDevices(std::shared_ptr<DBRepository> repository, std::shared_ptr<GetLocalSettings> settings);

  // The live devices, in table order.
  QCoro::Task<SPaymentDevices> getLocalDevices();
  // Fails with "priceTypeId is empty" for an empty id; absent when no device serves it.
  QCoro::Task<std::optional<SPaymentDevices>> getDeviceByPriceTypeId(QString priceTypeId);
  // Every device the payment types use, except those of provider noDevice.
  QCoro::Task<std::optional<SPaymentDevices>> getDefaultDevices();
  QCoro::Task<std::optional<SPaymentDevice>> getDefaultDeviceById(QString id);
  QCoro::Task<std::optional<SPaymentDevice>> getDeviceById(QString id);

  // True when a "payment.settings" value links the device by its exact id
  // (a text search would let "1" match "12"). Used to pick the workplaces
  // that use a device from the settings rows the back office returns.
  static bool settingsUseDevice(const QString& settingsValue, const QString& deviceId);

 private:
  QCoro::Task<std::optional<Json>> paymentEntries();

  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<GetLocalSettings> settings_;
};
