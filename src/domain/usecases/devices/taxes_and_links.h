#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_nds_type.h"
#include "data/models/t_links.h"

class DevicesRepository;
class TableRows;

class TaxesAndFeesOperations {
 public:
  explicit TaxesAndFeesOperations(std::shared_ptr<DevicesRepository> repository);
  // The item's linked and default types. A failed read is passed on.
  QCoro::Task<std::vector<SNDSType>> handle(QString itemId);
  QCoro::Task<std::optional<SNDSType>> getNDSTypeByTaxID(QString id);
  QCoro::Task<std::vector<SNDSType>> getAllNDSTypes();
  QCoro::Task<std::vector<SNDSType>> getDefaultNDSTypes();
  QCoro::Task<SNDSType> create(SNDSType type);

  static Row createRow(const SNDSType& type);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class TTaxOperations {
 public:
  explicit TTaxOperations(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<std::vector<TTax>> getLocal(QString itemId);
  QCoro::Task<TTax> create(Row link);
  // Marks the link deleted with the number 1.
  QCoro::Task<bool> remove(QString tTaxId);
  // Deletes the link by the delete route, as the category editor does;
  // false when the back office refused it, a failure to reach it thrown.
  QCoro::Task<bool> deleteLink(QString tTaxId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
  std::shared_ptr<const TableRows> rows_;
};

class TTaxRelationsOperations {
 public:
  explicit TTaxRelationsOperations(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<std::vector<TTaxRelations>> getLocal(QString feeId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class GetLocalItemPrinters {
 public:
  explicit GetLocalItemPrinters(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<TItemPrinters> getItemsPrintersByItemId(QString itemId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class TItemPrinterActions {
 public:
  explicit TItemPrinterActions(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<std::vector<TItemPrinter>> getLocalItemsPrintersByItemId(QString itemId);
  // Every link of the item, live or marked deleted.
  QCoro::Task<std::vector<TItemPrinter>> getLocalItemsPrintersByItemIdNew(QString itemId);
  QCoro::Task<TItemPrinter> create(Row link);
  QCoro::Task<bool> update(Row values, QString linkId);
  QCoro::Task<bool> remove(QString linkId);

 private:
  std::shared_ptr<DevicesRepository> repository_;
  std::shared_ptr<const TableRows> rows_;
};
