#include "data/repositories/db_repository.h"

#include "data/models/print_queue.h"
#include "data/models/s_client.h"
#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_picture.h"
#include "data/models/s_printer.h"
#include "data/sources/remote/db_remote_source.h"

// Typed back-office calls: forwarded to the remote source.

QCoro::Task<std::optional<SItem>> DBRepository::createSItem(Row row) { return remote_->createSItem(std::move(row)); }

QCoro::Task<std::optional<SPicture>> DBRepository::createSPicture(Row row) {
  return remote_->createSPicture(std::move(row));
}

QCoro::Task<std::optional<STimePrice>> DBRepository::createSTimePrice(Row row) {
  return remote_->createSTimePrice(std::move(row));
}

QCoro::Task<std::optional<TMenuItem>> DBRepository::createTMenuItem(Row row) {
  return remote_->createTMenuItem(std::move(row));
}

QCoro::Task<std::optional<TMenuShedule>> DBRepository::createTMenuSchedule(Row row) {
  return remote_->createTMenuSchedule(std::move(row));
}

QCoro::Task<std::optional<TTimePriceAp>> DBRepository::createTimePriceAp(Row row) {
  return remote_->createTimePriceAp(std::move(row));
}

QCoro::Task<std::optional<SMenu>> DBRepository::createMenu(Row row) { return remote_->createMenu(std::move(row)); }

QCoro::Task<std::optional<SPrinter>> DBRepository::createSPrinter(Row row) {
  return remote_->createSPrinter(std::move(row));
}

QCoro::Task<std::optional<SPaymentDevice>> DBRepository::createPaymentDevices(Row row) {
  return remote_->createPaymentDevices(std::move(row));
}

QCoro::Task<std::optional<SClient>> DBRepository::createSClient(Row row) {
  return remote_->createSClient(std::move(row));
}

QCoro::Task<ImageUploadResult> DBRepository::addImage(QByteArray image) { return remote_->addImage(std::move(image)); }

QCoro::Task<std::optional<PrintQueue>> DBRepository::addPrintQueue(PrintQueue& job) {
  return remote_->addPrintQueue(job);
}

QCoro::Task<bool> DBRepository::updatePrintQueue(PrintQueue job) { return remote_->updatePrintQueue(std::move(job)); }

QCoro::Task<QString> DBRepository::addStarQueue(bool openDrawer, QString mac, QString source64) {
  return remote_->addStarQueue(openDrawer, std::move(mac), std::move(source64));
}

QCoro::Task<QStringList> DBRepository::getOrderListToPrintPriority(QString minutes) {
  return remote_->getOrderListToPrintPriority(std::move(minutes));
}

QCoro::Task<> DBRepository::sendPush(QString apId, QString text, QString title, QString wpId) {
  return remote_->sendPush(std::move(apId), std::move(text), std::move(title), std::move(wpId));
}

QCoro::Task<> DBRepository::updateDeliveryStatus(Row status) { return remote_->updateDeliveryStatus(std::move(status)); }
