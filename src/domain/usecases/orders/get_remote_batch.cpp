/*
 * Tells whether the batch a payment belongs to is still open, using the locally stored device and
 * batch-closing rows. A payment without a time throws, even when it has no device; one without a
 * real device answers false.
 */
#include "domain/usecases/orders/get_remote_batch.h"

#include "core/errors/exceptions.h"
#include "data/models/s_payment_device.h"
#include "data/repositories/db_repository.h"

QCoro::Task<bool> GetRemoteBatch::checkBatchOpenedForPriceType(TOrderPriceType payment) {
  const std::optional<QString> time = payment.dtString();
  if (!time) {
    throw RuntimeException(QStringLiteral("The payment has no time"), QStringLiteral("GetRemoteBatch"),
                           QStringLiteral("checkBatchOpenedForPriceType"));
  }
  const QString deviceId = payment.payment_device_id.value_or(QStringLiteral("0"));
  if (deviceId.isEmpty() || deviceId == QLatin1String("0")) co_return false;

  Json args = Json::array();
  args.push_back(json::utf8(deviceId));
  const Rows devices = co_await repository_->getLocalTable(QString::fromLatin1(SPaymentDevice::table),
                                                           QStringLiteral("id = ?"), QString(), args);
  // An unknown device id still counts as a real device.
  if (!devices.empty()) {
    SPaymentDevice device = SPaymentDevice::fromJson(devices.front());
    device.resolveProvider();
    if (device.provider == AppTerminalTypeProvider::noDevice) co_return false;
  }

  // Added second, because the query's placeholders take the device id first and the time after it.
  args.push_back(json::utf8(*time));
  const Rows closings = co_await repository_->getLocalTable(
      QStringLiteral("r_table_details"),
      QStringLiteral("table_name = 's_payment_devices' AND key_name = 'close_batch' AND table_row_id = ? "
                     "AND dtedit >= ?"),
      QString(), std::move(args));
  // A closing at or after the payment means its batch is closed: for a payment at 14:00, a closing
  // at 18:00 gives false, while one at 09:00 alone gives true.
  co_return closings.empty();
}
