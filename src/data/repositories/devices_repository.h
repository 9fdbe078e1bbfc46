#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/repositories/db_repository.h"

struct SNDSType;
struct SPaymentDevice;
struct SPrinter;
struct STip;
struct STypesPayment;
struct TItemPrinters;
struct TTax;
struct TTaxRelations;

// Printers, payment devices, taxes, tips and payment types.
class DevicesRepository : public virtual DBRepository {
 public:
  // Marked-deleted printers are returned too.
  virtual QCoro::Task<std::optional<SPrinter>> getPrinterById(QString id) = 0;
  virtual QCoro::Task<std::optional<SPaymentDevice>> getPaymentDeviceById(QString id) = 0;
  virtual QCoro::Task<TItemPrinters> getItemsPrintersByItemId(QString itemId) = 0;
  // taxes: a failed read is passed on, never a partial list
  virtual QCoro::Task<std::optional<SNDSType>> getNDSTypeByTaxID(QString id) = 0;
  virtual QCoro::Task<std::vector<SNDSType>> getAllNDSTypes() = 0;
  virtual QCoro::Task<std::vector<SNDSType>> getDefaultNDSTypes() = 0;
  virtual QCoro::Task<std::vector<SNDSType>> getNDSTypesByItemID(QString itemId) = 0;
  virtual QCoro::Task<std::vector<TTax>> getLocalTTaxByItemId(QString itemId) = 0;
  virtual QCoro::Task<std::vector<TTaxRelations>> getLocalTTaxRelationsByFeeId(QString feeId) = 0;
  // tips and payment types
  virtual QCoro::Task<std::vector<STip>> getAllTips() = 0;
  virtual QCoro::Task<std::optional<STip>> getTipById(QString id) = 0;
  virtual QCoro::Task<std::vector<STypesPayment>> getSTypesPaymentById(QString id) = 0;
  // The back office's "payment.settings" rows that mention the device id,
  // with their workplaces (id, name, key_value); none without a reply.
  // Throws std::invalid_argument for a value that is not an id.
  virtual QCoro::Task<std::optional<Json>> getPaymentSettingsMentioning(QString deviceId) = 0;
  // devices created on the back office
  virtual QCoro::Task<std::optional<SPrinter>> createSPrinter(Row row) = 0;
  virtual QCoro::Task<std::optional<SPaymentDevice>> createPaymentDevices(Row row) = 0;
};
