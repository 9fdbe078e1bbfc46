#include "data/repositories/db_repository.h"

#include "data/models/s_nds_type.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"
#include "data/models/s_tip.h"
#include "data/sources/local/db_local_source_impl.h"

// Printers, payment devices, taxes and tips.

QCoro::Task<std::optional<SPrinter>> DBRepository::getPrinterById(QString id) {
  co_return co_await local_->getPrinterById(std::move(id));
}

QCoro::Task<std::optional<SPaymentDevice>> DBRepository::getPaymentDeviceById(QString id) {
  co_return co_await local_->getPaymentDeviceById(std::move(id));
}

QCoro::Task<std::optional<SNDSType>> DBRepository::getNDSTypeByTaxID(QString id) {
  co_return co_await local_->getNDSTypeByTaxID(std::move(id));
}

QCoro::Task<std::vector<SNDSType>> DBRepository::getAllNDSTypes() { co_return co_await local_->getAllNDSTypes(); }

QCoro::Task<std::vector<SNDSType>> DBRepository::getDefaultNDSTypes() {
  co_return co_await local_->getDefaultNDSTypes();
}

QCoro::Task<std::vector<SNDSType>> DBRepository::getNDSTypesByItemID(QString itemId) {
  co_return co_await local_->getNDSTypesByItemID(std::move(itemId));
}

QCoro::Task<std::vector<STip>> DBRepository::getAllTips() { co_return co_await local_->getAllTips(); }

QCoro::Task<std::optional<STip>> DBRepository::getTipById(QString id) {
  co_return co_await local_->getTipById(std::move(id));
}
