#include "data/repositories/access_types_data_source.h"

#include <stdexcept>

#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"

namespace {

const QString kRoleTable = QStringLiteral("s_role");
const QString kRightsTable = QStringLiteral("z_rights");

template <typename Record>
std::vector<Record> accessTypeRecords(const Rows& rows) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const Row& row : rows) records.push_back(Record::fromJson(row));
  return records;
}

Rows rightRows(const std::vector<TRight>& rights) {
  if (rights.empty()) throw std::runtime_error(AccessTypesDataSourceImpl::kNoData.toStdString());
  Rows rows;
  rows.reserve(rights.size());
  for (const TRight& right : rights) rows.push_back(AccessTypesDataSourceImpl::rightRow(right));
  return rows;
}

}  // namespace

AccessTypesDataSourceImpl::AccessTypesDataSourceImpl(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

Json AccessTypesDataSourceImpl::rightRow(const TRight& right) {
  Json row = Json::object();
  row["id"] = json::utf8(right.id);
  row["rightid"] = json::utf8(right.rightid);
  row["groupid"] = json::utf8(right.groupid);
  row["view"] = json::utf8(right.view);
  row["edit"] = json::utf8(right.edit);
  row["add"] = json::utf8(right.add);
  row["delete"] = json::utf8(right.delete_);
  row["print"] = json::utf8(right.print);
  row["dtedit"] = "now()";
  return row;
}

QCoro::Task<std::vector<SRole>> AccessTypesDataSourceImpl::fetchRoles() {
  co_return accessTypeRecords<SRole>(co_await repository_->getLocalTable(kRoleTable, QStringLiteral("mark_deleted = 0")));
}

QCoro::Task<std::vector<TRightCategory>> AccessTypesDataSourceImpl::fetchRightCategories() {
  co_return accessTypeRecords<TRightCategory>(co_await repository_->getLocalTable(QStringLiteral("z_rights_category")));
}

QCoro::Task<std::vector<TRight>> AccessTypesDataSourceImpl::fetchRights() {
  // Only the columns a rights row has: a large catalogue holds tens of
  // thousands of rows, and every further column is read for each of them.
  co_return accessTypeRecords<TRight>(co_await LocalDB::instance().rawQuery(QStringLiteral(
      "SELECT id, rightid, groupid, \"view\", edit, \"add\", \"delete\", print, dtedit FROM z_rights")));
}

QCoro::Task<SRole> AccessTypesDataSourceImpl::createRole(SRole role) {
  co_return SRole::fromJson(co_await repository_->createRemote(role.toJson(), kRoleTable));
}

QCoro::Task<SRole> AccessTypesDataSourceImpl::updateRole(SRole role) {
  const QString id = role.id;
  co_return SRole::fromJson(co_await repository_->updateRemoteRowNew(role.toJson(), id, kRoleTable));
}

QCoro::Task<std::vector<TRight>> AccessTypesDataSourceImpl::createRights(std::vector<TRight> rights) {
  Rows rows = rightRows(rights);
  co_return accessTypeRecords<TRight>(co_await repository_->createRemoteRows(std::move(rows), kRightsTable));
}

QCoro::Task<std::vector<TRight>> AccessTypesDataSourceImpl::updateRights(std::vector<TRight> rights) {
  Rows rows = rightRows(rights);
  co_return accessTypeRecords<TRight>(co_await repository_->updateMultipleRemoteRows(std::move(rows), kRightsTable));
}
