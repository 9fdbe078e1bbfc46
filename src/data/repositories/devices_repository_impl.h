#pragma once

#include "data/repositories/db_repository_impl.h"
#include "data/repositories/devices_repository.h"

class DevicesRepositoryImpl : public DevicesRepository, public DBRepositoryImpl {
 public:
  using DBRepositoryImpl::DBRepositoryImpl;

  QCoro::Task<std::optional<SPrinter>> getPrinterById(QString id) override;
  QCoro::Task<std::optional<SPaymentDevice>> getPaymentDeviceById(QString id) override;
  QCoro::Task<TItemPrinters> getItemsPrintersByItemId(QString itemId) override;
  QCoro::Task<std::optional<SNDSType>> getNDSTypeByTaxID(QString id) override;
  QCoro::Task<std::vector<SNDSType>> getAllNDSTypes() override;
  QCoro::Task<std::vector<SNDSType>> getDefaultNDSTypes() override;
  QCoro::Task<std::vector<SNDSType>> getNDSTypesByItemID(QString itemId) override;
  QCoro::Task<std::vector<TTax>> getLocalTTaxByItemId(QString itemId) override;
  QCoro::Task<std::vector<TTaxRelations>> getLocalTTaxRelationsByFeeId(QString feeId) override;
  QCoro::Task<std::vector<STip>> getAllTips() override;
  QCoro::Task<std::optional<STip>> getTipById(QString id) override;
  QCoro::Task<std::vector<STypesPayment>> getSTypesPaymentById(QString id) override;
  QCoro::Task<std::optional<Json>> getPaymentSettingsMentioning(QString deviceId) override;
  QCoro::Task<std::optional<SPrinter>> createSPrinter(Row row) override;
  QCoro::Task<std::optional<SPaymentDevice>> createPaymentDevices(Row row) override;
};
