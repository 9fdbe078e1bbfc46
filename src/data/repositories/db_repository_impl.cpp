#include "data/repositories/db_repository_impl.h"

#include <QHash>

#include "core/json/json.h"
#include "core/values/change_time.h"
#include "data/models/print_queue.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/remote_db.h"

namespace {

bool isReadTime(const Json& value) {
  return value.is_string() && ChangeTime::is(json::qs(value.get<std::string>()));
}

QString idTextOf(const Row& row) {
  const auto id = row.is_object() ? row.find("id") : row.end();
  return !row.is_object() || id == row.end() || id->is_null() ? QString() : json::textForm(*id);
}

}  // namespace

QCoro::Task<> DBRepositoryImpl::withReadTimes(std::vector<Row*> rows, QString table) {
  std::vector<Row*> unversioned;
  for (Row* row : rows) {
    if (row->is_object() && !idTextOf(*row).isEmpty() && !isReadTime(row->value("dtedit", Json())))
      unversioned.push_back(row);
  }
  if (unversioned.empty() || !local_ || !writesToVenueServer()) co_return;
  Json ids = Json::array();
  QStringList marks;
  for (const Row* row : unversioned) {
    ids.push_back(json::utf8(idTextOf(*row)));
    marks << QStringLiteral("?");
  }
  Rows held;
  std::exception_ptr failed;
  try {
    held = co_await local_->getLocalTable(table, QStringLiteral("id IN (") + marks.join(u',') + QLatin1Char(')'),
                                          QString(), ids);
  } catch (...) {
    failed = std::current_exception();
  }
  // A table without a local copy names no version; the server answers.
  if (failed) co_return;
  QHash<QString, Json> versions;
  for (const Row& row : held) {
    const Json at = row.value("dtedit", Json());
    if (isReadTime(at)) versions.insert(idTextOf(row), at);
  }
  for (Row* row : unversioned) {
    const auto found = versions.constFind(idTextOf(*row));
    if (found != versions.constEnd()) (*row)["dtedit"] = *found;
  }
}

QCoro::Task<Row> DBRepositoryImpl::withReadTime(Row row, QString id, QString table) {
  if (!row.is_object() || !writesToVenueServer()) co_return row;
  Row keyed = row;
  keyed["id"] = json::utf8(id);
  co_await withReadTimes({&keyed}, std::move(table));
  if (keyed.contains("dtedit")) row["dtedit"] = keyed["dtedit"];
  co_return row;
}

DBRepositoryImpl::DBRepositoryImpl(std::shared_ptr<DBLocalSourceImpl> local,
                                   std::shared_ptr<DBRemoteSource> remote)
    : local_(std::move(local)), remote_(std::move(remote)) {}

DBRepositoryImpl::~DBRepositoryImpl() = default;

QCoro::Task<Rows> DBRepositoryImpl::getRemoteTable(QString table, int, GetTableOptions options) {
  co_return co_await remote_->getTable(std::move(table), std::move(options));
}

QCoro::Task<RowBatch> DBRepositoryImpl::getRemoteRows(QString table, GetTableOptions options) {
  co_return co_await remote_->getTableRows(std::move(table), std::move(options));
}

QCoro::Task<Row> DBRepositoryImpl::createRemote(Row row, QString table) {
  co_return co_await remote_->createRemoteRow(std::move(row), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::createRemoteRows(Rows rows, QString table) {
  co_return co_await remote_->createRemoteRows(std::move(rows), std::move(table));
}

QCoro::Task<bool> DBRepositoryImpl::updateRemoteRow(Row row, QString id, QString table) {
  row = co_await withReadTime(std::move(row), id, table);
  co_return co_await remote_->updateRemoteRow(std::move(row), std::move(id), std::move(table));
}

QCoro::Task<Row> DBRepositoryImpl::updateRemoteRowNew(Row row, QString id, QString table) {
  row = co_await withReadTime(std::move(row), id, table);
  co_return co_await remote_->updateRemoteRowNew(std::move(row), std::move(id), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::updateRemoteRows(Row changes, Json ids, QString table) {
  if (!ids.is_array() || ids.empty() || !changes.is_object() || changes.empty()) co_return Rows{};
  if (writesToVenueServer()) {
    // Each row goes with its own version: the same change, one row per id.
    Rows rows;
    for (const Json& id : ids) {
      Row row = Json::object();
      row["id"] = id;
      for (auto it = changes.begin(); it != changes.end(); ++it) row[it.key()] = *it;
      rows.push_back(std::move(row));
    }
    co_return co_await updateMultipleRemoteRows(std::move(rows), std::move(table));
  }
  co_return co_await remote_->updateRows(std::move(changes), std::move(ids), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::updateMultipleRemoteRows(Rows rows, QString table) {
  if (rows.empty()) co_return Rows{};
  std::vector<Row*> sent;
  for (Row& row : rows) sent.push_back(&row);
  co_await withReadTimes(std::move(sent), table);
  co_return co_await remote_->updateMultipleRows(std::move(rows), std::move(table));
}

QCoro::Task<bool> DBRepositoryImpl::deleteRemoteRow(QString id, QString table) {
  co_return co_await remote_->deleteRow(std::move(id), std::move(table));
}

QCoro::Task<QStringList> DBRepositoryImpl::getSyncListByDate(QStringList tables) {
  co_return co_await remote_->getSyncListByDate(std::move(tables));
}

QCoro::Task<QStringList> DBRepositoryImpl::getStructure(QString version) {
  co_return co_await remote_->getStructure(std::move(version));
}

QCoro::Task<bool> DBRepositoryImpl::checkConnection() {
  co_return co_await remote_->checkConnection();
}

QCoro::Task<std::optional<Json>> DBRepositoryImpl::getReport(QString query) {
  co_return co_await remote_->getReport(std::move(query));
}

QCoro::Task<QDateTime> DBRepositoryImpl::getDBDateTime() {
  co_return co_await remote_->getDBDateTime();
}

QCoro::Task<Rows> DBRepositoryImpl::getLocalTable(QString table, QString customCondition, QString orderBy,
                                                  Json args) {
  co_return co_await local_->getLocalTable(std::move(table), std::move(customCondition), std::move(orderBy),
                                           std::move(args));
}

QCoro::Task<std::optional<Row>> DBRepositoryImpl::getRowById(QString id, QString table) {
  co_return co_await local_->getRowById(std::move(id), std::move(table));
}

QCoro::Task<> DBRepositoryImpl::updateLocalTable(QString table, Rows rows) {
  co_await local_->updateTable(std::move(table), std::move(rows));
}

QCoro::Task<> DBRepositoryImpl::updateLocalRows(QString table, RowBatch rows) {
  co_await local_->updateTable(std::move(table), std::move(rows));
}

QCoro::Task<> DBRepositoryImpl::updateLocalRow(Row values, QString id, QString table) {
  co_await local_->updateRow(std::move(values), std::move(id), std::move(table));
}

QCoro::Task<> DBRepositoryImpl::deleteLocalRow(QString id, QString table) {
  co_await local_->deleteRow(std::move(id), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::getRightsByEmployeeId(QString employeeId, QStringList rightNames) {
  co_return co_await local_->getRightsByEmployeeId(std::move(employeeId), std::move(rightNames));
}

QCoro::Task<ImageUploadResult> DBRepositoryImpl::addImage(QByteArray image) {
  return remote_->addImage(std::move(image));
}

QCoro::Task<std::optional<PrintQueue>> DBRepositoryImpl::addPrintQueue(PrintQueue& job) {
  return remote_->addPrintQueue(job);
}

QCoro::Task<bool> DBRepositoryImpl::updatePrintQueue(PrintQueue job) {
  return remote_->updatePrintQueue(std::move(job));
}

QCoro::Task<std::optional<bool>> DBRepositoryImpl::claimPrintQueue(QString id, QString claimant) {
  return remote_->claimPrintQueue(std::move(id), std::move(claimant));
}

QCoro::Task<QString> DBRepositoryImpl::addStarQueue(bool openDrawer, QString mac, QString source64) {
  return remote_->addStarQueue(openDrawer, std::move(mac), std::move(source64));
}

QCoro::Task<QStringList> DBRepositoryImpl::getOrderListToPrintPriority(QString minutes) {
  return remote_->getOrderListToPrintPriority(std::move(minutes));
}

QCoro::Task<> DBRepositoryImpl::sendPush(QString apId, QString text, QString title, QString wpId) {
  return remote_->sendPush(std::move(apId), std::move(text), std::move(title), std::move(wpId));
}

QCoro::Task<bool> DBRepositoryImpl::updateDeliveryStatus(Row status) {
  return remote_->updateDeliveryStatus(std::move(status));
}

bool DBRepositoryImpl::writesToLocalServer() const { return RemoteDB::pointsAtLocalServer(); }

bool DBRepositoryImpl::writesToVenueServer() const { return writesToLocalServer() && RemoteDB::inVenuePair(); }
