#include "data/repositories/taxes_and_fees_data_source.h"

#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"

namespace {

const QString kNdsTypeTable = QString::fromLatin1(SNDSType::table);
const QString kTaxRelationsTable = QString::fromLatin1(TTaxRelations::table);

template <typename Record>
std::vector<Record> taxesAndFeesRecords(const Rows& rows) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const Row& row : rows) records.push_back(Record::fromJson(row));
  return records;
}

Json boundIds(const QString& id, int times) {
  Json args = Json::array();
  for (int i = 0; i < times; ++i) args.push_back(json::utf8(id));
  return args;
}

}  // namespace

TaxesAndFeesDataSourceImpl::TaxesAndFeesDataSourceImpl(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SNDSType>> TaxesAndFeesDataSourceImpl::fetchNdsTypes() {
  co_return taxesAndFeesRecords<SNDSType>(
      co_await repository_->getLocalTable(kNdsTypeTable, QStringLiteral("mark_deleted = 0")));
}

QCoro::Task<std::vector<TTaxRelations>> TaxesAndFeesDataSourceImpl::fetchTTaxRelations(QString feeId) {
  co_return taxesAndFeesRecords<TTaxRelations>(co_await repository_->getLocalTable(
      kTaxRelationsTable, QStringLiteral("src_tax_fee_id = ? AND mark_deleted = 0"), QString(),
      boundIds(feeId, 1)));
}

QCoro::Task<std::vector<TTaxRelations>> TaxesAndFeesDataSourceImpl::fetchRelationsNaming(QString id) {
  co_return taxesAndFeesRecords<TTaxRelations>(co_await repository_->getLocalTable(
      kTaxRelationsTable, QStringLiteral("(src_tax_fee_id = ? OR applied_tax_id = ?) AND mark_deleted = 0"),
      QString(), boundIds(id, 2)));
}

QCoro::Task<SNDSType> TaxesAndFeesDataSourceImpl::create(SNDSType type) {
  co_return SNDSType::fromJson(co_await repository_->createRemote(type.toJson(), kNdsTypeTable));
}

QCoro::Task<SNDSType> TaxesAndFeesDataSourceImpl::update(SNDSType type) {
  const QString id = type.id;
  Row row = type.toJson();
  // The venue's local server is sent the time the row was read at, so that
  // it refuses a change over another terminal's; the back office "now()".
  const QString readAt = type.dtedit.value_or(QString()).trimmed();
  if (repository_->writesToLocalServer() && !readAt.isEmpty() && readAt != QLatin1String("now()"))
    row["dtedit"] = json::utf8(readAt);
  co_return SNDSType::fromJson(co_await repository_->updateRemoteRowNew(std::move(row), id, kNdsTypeTable));
}

QCoro::Task<TTaxRelations> TaxesAndFeesDataSourceImpl::createTTaxRelations(TTaxRelations relation) {
  co_return TTaxRelations::fromJson(
      co_await repository_->createRemote(relation.toJson(), kTaxRelationsTable));
}

QCoro::Task<TTaxRelations> TaxesAndFeesDataSourceImpl::updateTTaxRelations(TTaxRelations relation) {
  const QString id = relation.id;
  co_return TTaxRelations::fromJson(
      co_await repository_->updateRemoteRowNew(relation.toJson(), id, kTaxRelationsTable));
}
