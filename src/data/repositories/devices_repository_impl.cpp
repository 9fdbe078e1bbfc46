#include "data/repositories/devices_repository_impl.h"

#include "data/models/s_nds_type.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"
#include "data/models/s_tip.h"
#include "data/models/s_types_payment.h"
#include "data/models/t_links.h"
#include "data/sources/local/db_local_source_impl.h"

QCoro::Task<std::optional<SPrinter>> DevicesRepositoryImpl::getPrinterById(QString id) {
  return local_->getPrinterById(std::move(id));
}

QCoro::Task<std::optional<SPaymentDevice>> DevicesRepositoryImpl::getPaymentDeviceById(QString id) {
  return local_->getPaymentDeviceById(std::move(id));
}

QCoro::Task<TItemPrinters> DevicesRepositoryImpl::getItemsPrintersByItemId(QString itemId) {
  return local_->getItemsPrintersByItemId(std::move(itemId));
}

QCoro::Task<std::optional<SNDSType>> DevicesRepositoryImpl::getNDSTypeByTaxID(QString id) {
  return local_->getNDSTypeByTaxID(std::move(id));
}

QCoro::Task<std::vector<SNDSType>> DevicesRepositoryImpl::getAllNDSTypes() {
  return local_->getAllNDSTypes();
}

QCoro::Task<std::vector<SNDSType>> DevicesRepositoryImpl::getDefaultNDSTypes() {
  return local_->getDefaultNDSTypes();
}

QCoro::Task<std::vector<SNDSType>> DevicesRepositoryImpl::getNDSTypesByItemID(QString itemId) {
  return local_->getNDSTypesByItemID(std::move(itemId));
}

QCoro::Task<std::vector<TTax>> DevicesRepositoryImpl::getLocalTTaxByItemId(QString itemId) {
  return local_->getLocalTTaxItemID(std::move(itemId));
}

QCoro::Task<std::vector<TTaxRelations>> DevicesRepositoryImpl::getLocalTTaxRelationsByFeeId(QString feeId) {
  return local_->getLocalTTaxRelationsFeeID(std::move(feeId));
}

QCoro::Task<std::vector<STip>> DevicesRepositoryImpl::getAllTips() {
  return local_->getAllTips();
}

QCoro::Task<std::optional<STip>> DevicesRepositoryImpl::getTipById(QString id) {
  return local_->getTipById(std::move(id));
}

QCoro::Task<std::vector<STypesPayment>> DevicesRepositoryImpl::getSTypesPaymentById(QString id) {
  return local_->getSTypesPaymentById(std::move(id));
}

QCoro::Task<std::optional<Json>> DevicesRepositoryImpl::getPaymentSettingsMentioning(QString deviceId) {
  return remote_->getPaymentSettingsMentioning(std::move(deviceId));
}

QCoro::Task<std::optional<SPrinter>> DevicesRepositoryImpl::createSPrinter(Row row) {
  return remote_->createSPrinter(std::move(row));
}

QCoro::Task<std::optional<SPaymentDevice>> DevicesRepositoryImpl::createPaymentDevices(Row row) {
  return remote_->createPaymentDevices(std::move(row));
}
