#include "domain/usecases/devices/taxes_and_links.h"

#include <exception>

#include "data/db/local_rows.h"
#include "data/repositories/devices_repository.h"
#include "domain/tables/table_writes.h"

namespace {

using local_rows::oneArg;
using local_rows::recordsOf;

const QString kTTax = QStringLiteral("t_tax");
const QString kItemPrinters = QString::fromLatin1(TItemPrinter::table);

Row markDeleted(Json value) {
  Row row = Json::object();
  row["mark_deleted"] = std::move(value);
  return row;
}

// The links go as they are built and come home with the next pull.
std::shared_ptr<const TableRows> linkRows(std::shared_ptr<DevicesRepository> repository,
                                          const QString& table) {
  return std::make_shared<const TableRows>(std::move(repository), table, nullptr,
                                           TableBody{.asBuilt = true, .keepLocally = false});
}

}  // namespace

TaxesAndFeesOperations::TaxesAndFeesOperations(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SNDSType>> TaxesAndFeesOperations::handle(QString itemId) {
  return repository_->getNDSTypesByItemID(std::move(itemId));
}

QCoro::Task<std::optional<SNDSType>> TaxesAndFeesOperations::getNDSTypeByTaxID(QString id) {
  return repository_->getNDSTypeByTaxID(std::move(id));
}

QCoro::Task<std::vector<SNDSType>> TaxesAndFeesOperations::getAllNDSTypes() { return repository_->getAllNDSTypes(); }

QCoro::Task<std::vector<SNDSType>> TaxesAndFeesOperations::getDefaultNDSTypes() {
  return repository_->getDefaultNDSTypes();
}

Row TaxesAndFeesOperations::createRow(const SNDSType& type) {
  Row row = Json::object();
  row["id"] = json::utf8(type.id);
  row["name"] = json::utf8(type.name);
  row["value"] = type.value;
  row["type"] = json::utf8(SNDSType::storedCode(type.type));
  row["included"] = json::utf8(type.included);
  row["is_default"] = json::utf8(type.isDefault);
  return row;
}

QCoro::Task<SNDSType> TaxesAndFeesOperations::create(SNDSType type) {
  const Row stored = co_await repository_->createRemote(createRow(type), QString::fromLatin1(SNDSType::table));
  co_return SNDSType::fromJson(stored);
}

TTaxOperations::TTaxOperations(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)), rows_(linkRows(repository_, kTTax)) {}

QCoro::Task<std::vector<TTax>> TTaxOperations::getLocal(QString itemId) {
  return repository_->getLocalTTaxByItemId(std::move(itemId));
}

QCoro::Task<TTax> TTaxOperations::create(Row link) {
  const Row stored = co_await repository_->createRemote(std::move(link), kTTax);
  co_return TTax::fromJson(stored);
}

QCoro::Task<bool> TTaxOperations::remove(QString tTaxId) {
  co_return (co_await rows_->change(markDeleted(1), std::move(tTaxId), QString())).ok;
}

QCoro::Task<bool> TTaxOperations::deleteLink(QString tTaxId) {
  const RowWriteOutcome outcome = co_await rows_->remove(std::move(tTaxId));
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  co_return outcome.ok;
}

TTaxRelationsOperations::TTaxRelationsOperations(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<TTaxRelations>> TTaxRelationsOperations::getLocal(QString feeId) {
  return repository_->getLocalTTaxRelationsByFeeId(std::move(feeId));
}

GetLocalItemPrinters::GetLocalItemPrinters(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<TItemPrinters> GetLocalItemPrinters::getItemsPrintersByItemId(QString itemId) {
  return repository_->getItemsPrintersByItemId(std::move(itemId));
}

TItemPrinterActions::TItemPrinterActions(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)), rows_(linkRows(repository_, kItemPrinters)) {}

QCoro::Task<std::vector<TItemPrinter>> TItemPrinterActions::getLocalItemsPrintersByItemId(QString itemId) {
  const TItemPrinters links = co_await repository_->getItemsPrintersByItemId(std::move(itemId));
  co_return links.list;
}

QCoro::Task<std::vector<TItemPrinter>> TItemPrinterActions::getLocalItemsPrintersByItemIdNew(QString itemId) {
  const Rows rows =
      co_await repository_->getLocalTable(kItemPrinters, QStringLiteral("s_items_id = ?"), QString(), oneArg(itemId));
  std::vector<TItemPrinter> links;
  for (const Row& row : rows) links.push_back(TItemPrinter::fromJson(row));
  co_return links;
}

QCoro::Task<TItemPrinter> TItemPrinterActions::create(Row link) {
  const Row stored = co_await repository_->createRemote(std::move(link), kItemPrinters);
  co_return TItemPrinter::fromJson(stored);
}

QCoro::Task<bool> TItemPrinterActions::update(Row values, QString linkId) {
  co_return (co_await rows_->change(std::move(values), std::move(linkId), QString())).ok;
}

QCoro::Task<bool> TItemPrinterActions::remove(QString linkId) {
  co_return (co_await rows_->change(markDeleted("1"), std::move(linkId), QString())).ok;
}
