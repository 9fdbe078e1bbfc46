#include "domain/usecases/devices/device_writes.h"

#include "data/repositories/devices_repository.h"

namespace {
const QString kPrinters = QString::fromLatin1(SPrinter::table);
const QString kDevices = QString::fromLatin1(SPaymentDevice::table);
}  // namespace

CreateRemotePrinters::CreateRemotePrinters(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SPrinter>> CreateRemotePrinters::handle(Row printer) {
  return repository_->createSPrinter(std::move(printer));
}

UpdateRemotePrinters::UpdateRemotePrinters(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<bool> UpdateRemotePrinters::handle(Row values, QString printerId) {
  co_return co_await repository_->updateRemoteRow(std::move(values), std::move(printerId), kPrinters);
}

DeleteRemotePrinters::DeleteRemotePrinters(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> DeleteRemotePrinters::handle(QString printerId) {
  co_await repository_->deleteRemoteRow(std::move(printerId), kPrinters);
}

CreateRemotePaymentDevices::CreateRemotePaymentDevices(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SPaymentDevice>> CreateRemotePaymentDevices::handle(Row device) {
  return repository_->createPaymentDevices(std::move(device));
}

UpdateRemotePaymentDevices::UpdateRemotePaymentDevices(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<bool> UpdateRemotePaymentDevices::handle(Row values, QString deviceId) {
  co_return co_await repository_->updateRemoteRow(std::move(values), std::move(deviceId), kDevices);
}

DeleteRemotePaymentDevices::DeleteRemotePaymentDevices(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> DeleteRemotePaymentDevices::handle(QString deviceId) {
  co_await repository_->deleteRemoteRow(std::move(deviceId), kDevices);
}
