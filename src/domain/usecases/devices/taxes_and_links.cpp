#include "domain/usecases/devices/taxes_and_links.h"

#include "data/repositories/devices_repository.h"
#include "data/models/local_rows.h"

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

TTaxOperations::TTaxOperations(std::shared_ptr<DevicesRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<TTax>> TTaxOperations::getLocal(QString itemId) {
  return repository_->getLocalTTaxByItemId(std::move(itemId));
}

QCoro::Task<TTax> TTaxOperations::create(Row link) {
  const Row stored = co_await repository_->createRemote(std::move(link), kTTax);
  co_return TTax::fromJson(stored);
}

QCoro::Task<bool> TTaxOperations::remove(QString tTaxId) {
  return repository_->updateRemoteRow(markDeleted(1), std::move(tTaxId), kTTax);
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
    : repository_(std::move(repository)) {}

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
  return repository_->updateRemoteRow(std::move(values), std::move(linkId), kItemPrinters);
}

QCoro::Task<bool> TItemPrinterActions::remove(QString linkId) {
  return repository_->updateRemoteRow(markDeleted("1"), std::move(linkId), kItemPrinters);
}
